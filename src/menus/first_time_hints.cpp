/*
 * Shows each hint one time, when its control is first found active, and one hint at a time. Shown
 * hints are kept as bits in a setting read back at start.
 */
#include "menus/first_time_hints.h"

#include <algorithm>

#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

void firstTimeHints::start() {
  shownBits_ = Settings::getInt(keys::hintsShown);
  if (TextLabel* l = gameObject().getComponent<TextLabel>()) l->setEnabled(false);
}

void firstTimeHints::update() {
  TextLabel* label = gameObject().getComponent<TextLabel>();
  if (!label) return;
  if (showing >= 0) {
    shownFor += Time::deltaTime();
    if (shownFor < showSeconds) return;
    showing = -1;
    label->setEnabled(false);
  }
  const size_t n = std::min(controls.size(), hints.size());
  // Controls and hints pair up by index, and an entry without a partner is skipped. The limit
  // keeps the shift within a signed int.
  for (size_t i = 0; i < n && i < 30; ++i) {
    const int bit = 1 << i;
    GameObject* c = controls[i].get();
    if ((shownBits_ & bit) || !c || !c->activeInHierarchy()) continue;
    shownBits_ |= bit;
    // Stored as soon as the hint appears, so quitting midway does not bring it back; hints 0 and 2
    // shown give 5.
    Settings::setInt(keys::hintsShown, shownBits_);
    label->text = hints[i];
    label->setEnabled(true);
    showing = static_cast<int>(i);
    shownFor = 0;
    return;
  }
}

void firstTimeHints::reflect(Fields<firstTimeHints>& f) {
  f.field("controls", &firstTimeHints::controls);
  f.field("hints", &firstTimeHints::hints);
  f.field("showSeconds", &firstTimeHints::showSeconds);
  f.field("shownFor", &firstTimeHints::shownFor);
  f.field("showing", &firstTimeHints::showing);
}

VETLA_REGISTER(firstTimeHints);

}  // namespace vetla
