// Out of bounds: the floors beyond the fence and under the house are tagged "resetfloor". When
// the player's capsule lands on one (or enters one that is a trigger volume) he is put back at
// `playerResetPos`, standing on it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class playerResetFloor : public Behaviour {
 public:
  Ref<GameObject> player;  // the player body; empty: this object
  Ref<GameObject> playerResetPos;

  void onTriggerEnter(Collider& other) override;
  void onControllerColliderHit(const ControllerHit& hit) override;
  void fixedUpdate() override;
  void update() override;
  // Puts the player's feet on the reset point at once.
  void resetPlayer();
  static void reflect(Fields<playerResetFloor>& f);

 private:
  // The capsule reports the floor in the middle of its own move, which then writes its place
  // back; the reset waits for the move to end.
  bool pending_ = false;
};

}  // namespace vetla
