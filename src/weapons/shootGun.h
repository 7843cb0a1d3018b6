// The shotgun: a press of its fire button fires the one shell. The shot is loud (a noise copy at
// the gun), pushes what it hits, knocks her down when it meets one of her hit volumes that
// carries a body, and springs an armed bear trap.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class shootGun : public Behaviour {
 public:
  Ref<GameObject> SeeRay1;          // origin and forward axis of the shot
  Ref<GameObject> Vetla;            // her root
  Ref<GameObject> playerShootAnim;  // the arms' clip "shootGun"
  bool shooting = false;            // a fire request, consumed each frame
  Ref<GameObject> shootButton;
  int power = 500;
  Ref<GameObject> ammoCheckHolder;  // holder of pickUp
  Ref<GameObject> shotgunAnim;      // the gun's clip "Shoot"
  Ref<GameObject> soundHolder;      // the sound-effects bank
  Prefab vetlaHearSound;            // the shot's noise
  Ref<GameObject> noiceDP;          // where the noise is made

  static constexpr float kRange = 13.0f;

  void update() override;
  static void reflect(Fields<shootGun>& f);
};

// A touch that has just begun inside the button's image (both fire buttons act on it).
bool beganOn(const GameObject& button);

// The gun's fire button: a touch that begins on it asks for a shot.
class shootGunButton : public Behaviour {
 public:
  Ref<GameObject> shootHolder;  // carries shootGun
  void update() override;
  static void reflect(Fields<shootGunButton>& f);
};

}  // namespace vetla
