/*
 * Watches the touches each frame and, when one ends on the button, puts the player into the place
 * or takes him out, whichever PlayerHiding calls for. enterPlace and leavePlace swap body and
 * view, set the turns, and then inform the enemy and play the sound through the subclass hooks.
 * Unwired objects and absent components are skipped one by one, so the remaining steps still run.
 */
#include "hiding/hidingPlaceButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/input.h"

namespace vetla {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}
}  // namespace

// Without a wired button the image is looked up on this object at each call. If that fails too,
// update returns early and touches no longer work the place.
OverlayImage* hidingPlaceButton::image() const {
  return button ? button.get() : gameObject().getComponent<OverlayImage>();
}

void hidingPlaceButton::update() {
  OverlayImage* img = image();
  if (!img) return;
  const int n = Input::touchCount();
  // The picture follows the flag only in frames without touches, so after a press it changes once
  // no finger is down.
  if (n == 0) {
    img->texture = PlayerHiding ? UnhideTexture : hideTexture;
    return;
  }
  // Only the first touch that ends on the button counts: two fingers lifting together must not
  // put the player in and take him out again in the same frame.
  for (int i = 0; i < n; ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Ended && img->hitTest(t.position)) {
      pressed();
      return;
    }
  }
}

void hidingPlaceButton::pressed() {
  if (PlayerHiding)
    leavePlace();
  else
    enterPlace();
}

void hidingPlaceButton::enterPlace() {
  show(player, false);
  show(view, true);
  PlayerHiding = true;
  if (GameObject* cam = underBedCam.get()) cam->transform().setLocalEulerAngles(viewRotationOnEnter());
  if (hasLid())
    if (GameObject* lid = coffinLock.get()) lid->transform().setLocalEulerAngles({lockRotXNer, 0, 0});
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) setEnemyFlags(*ai, true);
  for (auto* o : {&joystick, &crouchButton, &shootButtonHolder, &shootGunButtonHolder, &dropButtonHolder,
                  &pickupButton, &openDoorButton, &mittenRing})
    show(*o, false);
  if (GameObject* h = soundHolder.get())
    if (auto* bank = h->getComponent<soundEffects>()) playInSound(*bank);
}

void hidingPlaceButton::leavePlace() {
  show(view, false);
  show(player, true);
  if (GameObject* p = player.get()) p->transform().setLocalEulerAngles(playerRotationOnLeave());
  if (hasLid())
    if (GameObject* lid = coffinLock.get()) lid->transform().setLocalEulerAngles({lockRotXUpp, 0, 0});
  PlayerHiding = false;
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) setEnemyFlags(*ai, false);
  // The pick-up and door buttons and the ring come back through their own controllers.
  for (auto* o : {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder})
    show(*o, true);
  if (GameObject* h = soundHolder.get())
    if (auto* bank = h->getComponent<soundEffects>()) playOutSound(*bank);
}

}  // namespace vetla
