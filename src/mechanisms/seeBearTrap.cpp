/*
 * Casts a ray each frame and drives the removal button from what it hits. Control runs both ways:
 * update raises seeTrap on the button's removeBeartrap, which watches the touches and answers by
 * setting destroyTrap here. The bar is shared, filled on this side while the button is held and
 * drained on the other when it is released. A full bar leads to freePlayer, which removes the
 * trap, gives back movement and controls, and resets both flags.
 */
#include "mechanisms/seeBearTrap.h"

#include "mechanisms/removeBeartrap.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/fps_controller.h"

namespace vetla {

namespace {
constexpr float kStandHeight = 2.76f;

// Null when there is no button or it carries no removeBeartrap; callers test for it.
removeBeartrap* removal(const Ref<OverlayImage>& button) {
  return button ? button->gameObject().getComponent<removeBeartrap>() : nullptr;
}

}  // namespace

// 256 is bit 8 alone; after the flip it is the one bit clear. This must happen once, as a second
// flip would leave the ray hitting layer 8 only.
void seeBearTrap::start() { layerMask = ~layerMask; }

void seeBearTrap::lookAway() {
  if (auto* r = removal(button)) r->seeTrap = false;
  if (button) button->setEnabled(false);
  destroyTrap = false;
}

void seeBearTrap::update() {
  if (playerTaken || !SeeRay) return;
  const Transform& t = SeeRay->transform();
  RaycastHit hit;
  if (!Physics::raycast(t.position(), t.forward(), hit, kRayLength, layerMask) || !hit.gameObject()) {
    lookAway();
    return;
  }
  GameObject& seen = *hit.gameObject();
  if (seen.compareTag(tags::golv)) {
    lookAway();
    return;
  }
  // Something else in the way only pauses the work: the button stays up and the hold is kept, but
  // the bar does not fill until the ray meets the trap again.
  if (!seen.compareTag(tags::BearTrapActivated)) return;

  if (button) button->setEnabled(true);
  if (auto* r = removal(button)) r->seeTrap = true;
  if (!destroyTrap) return;
  UIImage* bar = removeBar.get();
  if (!bar) return;
  bar->setFillAmount(bar->fillAmount() + kFillRate * Time::deltaTime());
  // The exact comparison relies on the bar capping its value at 1, since the steps seldom land
  // there by themselves.
  if (bar->fillAmount() == 1.0f) {
    bar->setFillAmount(0);
    freePlayer(seen);
  }
}

void seeBearTrap::freePlayer(GameObject& trap) {
  destroy(&trap);
  if (GameObject* body = player.get()) {
    if (auto* fps = body->getComponent<FPSControllerNEW>()) {
      fps->forwardSpeed = 5;
      fps->backwardSpeed = 4;
      fps->sidestepSpeed = 5;
    }
    if (auto* capsule = body->getComponent<CharacterController>()) capsule->setHeight(kStandHeight);
  }
  show(joystick, true);
  show(crawlButton, true);
  show(allBedButtons, true);
  if (auto* r = removal(button)) r->seeTrap = false;
  if (button) button->setEnabled(false);
  destroyTrap = false;
  if (!removeBeartrapSound.empty()) {
    if (auto* src = gameObject().getComponent<AudioSource>())
      src->playOneShot(removeBeartrapSound);
    else
      Audio::playClipAtPoint(removeBeartrapSound, transform().position());
  }
}

void seeBearTrap::reflect(Fields<seeBearTrap>& f) {
  f.field("layerMask", &seeBearTrap::layerMask);
  f.field("button", &seeBearTrap::button);
  f.field("removeBar", &seeBearTrap::removeBar);
  f.field("SeeRay", &seeBearTrap::SeeRay);
  f.field("destroyTrap", &seeBearTrap::destroyTrap);
  f.field("playerTaken", &seeBearTrap::playerTaken);
  f.field("player", &seeBearTrap::player);
  f.field("joystick", &seeBearTrap::joystick);
  f.field("crawlButton", &seeBearTrap::crawlButton);
  f.field("allBedButtons", &seeBearTrap::allBedButtons);
  f.field("removeBeartrapSound", &seeBearTrap::removeBeartrapSound);
}

VETLA_REGISTER(seeBearTrap);

}  // namespace vetla
