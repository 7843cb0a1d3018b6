#include "daycycle/VetlaGoneText.h"

#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/time.h"

namespace vetla {

namespace {

// The text's picture or label is switched, not its object: the behaviour usually sits on the
// text's own object and must go on running while the text is off.
void enableText(GameObject* text, bool on) {
  if (!text) return;
  if (on && !text->activeSelf()) text->setActive(true);
  if (auto* image = text->getComponent<OverlayImage>()) image->setEnabled(on);
  if (auto* label = text->getComponent<TextLabel>()) label->setEnabled(on);
}

}  // namespace

void VetlaGoneText::update() {
  if (!textOnOff) return;
  enableText(text.get(), true);
  timer += Time::deltaTime();
  if (timer > 5.0f) {
    textOnOff = false;
    timer = 0;
    enableText(text.get(), false);
  }
}

void VetlaGoneText::reflect(Fields<VetlaGoneText>& f) {
  f.field("textOnOff", &VetlaGoneText::textOnOff);
  f.field("timer", &VetlaGoneText::timer);
  f.field("text", &VetlaGoneText::text);
}

VETLA_REGISTER(VetlaGoneText);

}  // namespace vetla
