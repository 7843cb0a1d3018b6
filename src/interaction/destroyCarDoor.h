// The loose car door: once it is let fall it lies there a while, then goes.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class destroyCarDoor : public Behaviour {
 public:
  float brokenCardoorTimer = 20.0f;
  bool destroyBrokenCardorr = false;  // set by the door button when it falls
  void update() override;
  static void reflect(Fields<destroyCarDoor>& f);
};

}  // namespace vetla
