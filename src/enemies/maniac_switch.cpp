/*
 * Carries the second pursuer's option from the menu into the house, and the cue of her day to him.
 * The menu row writes 0 or 1 to the settings; the house switch reads it once at start, then polls
 * on each update whether her behaviour is enabled and acts only when that changes. The wardrobe
 * volumes report the player to him through walking(), so they stay silent while his rig is
 * inactive.
 */
#include "enemies/maniac_switch.h"

#include "enemies/AIfollow.h"
#include "enemies/EnemyAIVetla.h"
#include "menus/menu_support.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "platform/tags.h"

namespace vetla {

namespace {
void setPicture(const Ref<OverlayImage>& image, const std::string& texture) {
  if (OverlayImage* i = image.get()) i->texture = texture;
}

// He hears from the wardrobes only while he walks the house.
AIfollow* walking(const Ref<GameObject>& maniac) {
  GameObject* m = maniac.get();
  return m && m->activeInHierarchy() ? m->getComponent<AIfollow>() : nullptr;
}
}  // namespace

// ---- the menu's switch ----

void ManiacOnOff::start() {
  const int stored = Settings::getInt(keys::maniacOnOff);
  // Any other stored number leaves the flag and the picture as they were set on the object.
  if (stored == 0 || stored == 1) {
    maniacOnOff = stored == 1;
    setPicture(OnOffButton, maniacOnOff ? OnTexture : OffTexture);
  }
}

void ManiacOnOff::update() {
  OverlayImage* own = gameObject().getComponent<OverlayImage>();
  if (!menus::touchedInside(own, TouchPhase::Began)) return;
  maniacOnOff = !maniacOnOff;
  setPicture(OnOffButton, maniacOnOff ? OnTexture : OffTexture);
  Settings::setInt(keys::maniacOnOff, maniacOnOff ? 1 : 0);
}

void ManiacOnOff::reflect(Fields<ManiacOnOff>& f) {
  f.field("maniacOnOff", &ManiacOnOff::maniacOnOff);
  f.field("OnOffButton", &ManiacOnOff::OnOffButton);
  f.field("OnTexture", &ManiacOnOff::OnTexture);
  f.field("OffTexture", &ManiacOnOff::OffTexture);
}

// ---- the house's switch ----

void secondPursuer::start() {
  pursuerOn = Settings::getInt(keys::maniacOnOff) == 1;
  if (GameObject* m = maniac.get(); m && !pursuerOn) m->setActive(false);
  if (!pursuerOn) setEnabled(false);  // nothing of him runs for the rest of the game
}

void secondPursuer::update() {
  auto* her = on<EnemyAIVetla>(vetla);
  const bool herDay = her && her->enabled();
  // Acts on the change alone. hunting_ begins false, so if she is already enabled at the first
  // update, that counts as the start of a day.
  if (herDay == hunting_) return;
  // Stored before the checks below, so with no maniac set the switch waits for the next change
  // instead of retrying on each update.
  hunting_ = herDay;
  GameObject* m = maniac.get();
  if (!m) return;
  auto* him = m->getComponent<AIfollow>();
  if (herDay) {
    // He is shown before dayStarted() and hidden only after dayEnded(), so both calls meet an
    // active rig.
    m->setActive(true);
    if (him) him->dayStarted();
  } else {
    if (him) him->dayEnded();
    m->setActive(false);
  }
}

void secondPursuer::reflect(Fields<secondPursuer>& f) {
  f.field("maniac", &secondPursuer::maniac);
  f.field("vetla", &secondPursuer::vetla);
  f.field("pursuerOn", &secondPursuer::pursuerOn);
}

// ---- the wardrobes ----

void maniacLockerTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (AIfollow* him = walking(maniac)) him->playerInLocker(lockerDoor.get(), true);
}

void maniacLockerTrigger::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (AIfollow* him = walking(maniac)) him->playerInLocker(lockerDoor.get(), false);
}

void maniacLockerTrigger::reflect(Fields<maniacLockerTrigger>& f) {
  f.field("maniac", &maniacLockerTrigger::maniac);
  f.field("lockerDoor", &maniacLockerTrigger::lockerDoor);
}

VETLA_REGISTER(ManiacOnOff);
VETLA_REGISTER(secondPursuer);
VETLA_REGISTER(maniacLockerTrigger);

}  // namespace vetla
