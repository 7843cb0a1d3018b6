// A second ray that offers the hit button while a "dooropener" object is in view.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class SeeDooropener : public Behaviour {
 public:
  Ref<GameObject> yellowRay1;  // origin and axis of the ray
  Ref<GameObject> hitDoorButton;
  void update() override;
  static void reflect(Fields<SeeDooropener>& f);
};

}  // namespace vetla
