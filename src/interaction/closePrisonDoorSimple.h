// A volume by the cage: while the player stands in it she counts him as hidden.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class closePrisonDoorSimple : public Behaviour {
 public:
  Ref<GameObject> vetla;  // holder of EnemyAIVetla
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<closePrisonDoorSimple>& f);
};

}  // namespace vetla
