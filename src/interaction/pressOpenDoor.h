// On the door button: a touch that ends on it presses it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class pressOpenDoor : public Behaviour {
 public:
  Ref<GameObject> doorScriptHolder;  // holder of openDoors
  void update() override;
  static void reflect(Fields<pressOpenDoor>& f);
};

}  // namespace vetla
