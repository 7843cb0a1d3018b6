// Inside the secret room's mouth: the player stepping in swings the secret door fully open.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class openSecretDoorTrigger : public Behaviour {
 public:
  Ref<GameObject> door;         // holder of the clip "SecretDoorOpen"
  Ref<GameObject> doorljud;     // a sound shown to play
  Ref<GameObject> doorTrigger;  // removed once used (this volume, unless wired otherwise)
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<openSecretDoorTrigger>& f);
};

}  // namespace vetla
