/*
 * Turns the player's stepping on and off into flags on the sliding door and on haveObjects, with
 * sounds. Once ironKlumpOnPlace is set, trigger events are ignored and update raises the door's
 * flag again every frame, so a release written elsewhere does not last.
 */
#include "mechanisms/tryckplatta.h"

#include "interaction/doorSlide.h"
#include "interaction/haveObjects.h"
#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

void tryckplatta::update() {
  if (!ironKlumpOnPlace) return;
  if (auto* door = on<doorSlide>(slideDoor)) door->plattaTryck = true;
}

// The plate's own sound is for the way down only, while StartSound is called both ways and may sit
// on another object than the door.
void tryckplatta::press(bool down) {
  if (auto* door = on<doorSlide>(slideDoor)) door->plattaTryck = down;
  if (auto* have = on<haveObjects>(standOnPlatta)) have->playerStandOnPlatta = down;
  if (down && !tryckplattaLjud.empty()) Audio::playClipAtPoint(tryckplattaLjud, transform().position());
  if (auto* sound = on<doorSlide>(soundHolder)) sound->StartSound();
}

void tryckplatta::onTriggerEnter(Collider& other) {
  if (!ironKlumpOnPlace && other.gameObject().compareTag(tags::Player)) press(true);
}

void tryckplatta::onTriggerExit(Collider& other) {
  if (!ironKlumpOnPlace && other.gameObject().compareTag(tags::Player)) press(false);
}

void tryckplatta::reflect(Fields<tryckplatta>& f) {
  f.field("slideDoor", &tryckplatta::slideDoor);
  f.field("ironKlumpOnPlace", &tryckplatta::ironKlumpOnPlace);
  f.field("standOnPlatta", &tryckplatta::standOnPlatta);
  f.field("tryckplattaLjud", &tryckplatta::tryckplattaLjud);
  f.field("soundHolder", &tryckplatta::soundHolder);
}

VETLA_REGISTER(tryckplatta);
}  // namespace vetla
