// The volume beside a bed, coffin or the car: its hide button is offered only while the player
// stands in it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class bedTrigger : public Behaviour {
 public:
  Ref<GameObject> button;  // the place's hide button

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<bedTrigger>& f);
};

}  // namespace vetla
