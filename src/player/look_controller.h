// Turns the player with "Mouse X" and tilts the head with "Mouse Y", at the shared sensitivity.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class lookController : public Behaviour {
 public:
  float PitchSpeed = 10;
  float YawSpeed = 10;
  Ref<GameObject> player;
  Ref<GameObject> playerHead;
  float rotationx = 0;           // accumulated pitch, degrees, within ±80
  bool invertLook = false;       // the option "invertLookOnOff": pushing up looks down
  Ref<GameObject> playerActive;  // no pitching while this object is hidden

  void awake() override;
  void update() override;
  static void reflect(Fields<lookController>& f);
};

}  // namespace vetla
