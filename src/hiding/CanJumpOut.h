// The volume on the inside of the jump window: while the player stands in it, the door button
// offers the jump out.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class CanJumpOut : public Behaviour {
 public:
  Ref<GameObject> player;  // carries openDoors (or a child of it does)

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<CanJumpOut>& f);
};

}  // namespace vetla
