// The inventory pictures by the pressure plate: two pictures that sit side by side when both
// things are held, and the old door that becomes an ordinary door once both planks are broken.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class haveObjects : public Behaviour {
 public:
  bool handleOK = false, ironKlumpOK = false;
  bool playerStandOnPlatta = false;  // written by the pressure plate
  Ref<GameObject> handleBild, ironKlumpBild;
  bool brakedPlanka1 = false, brakedPlanka2 = false;
  bool plankaDoorTag = false;  // the door has been retagged
  Ref<GameObject> plankaDoorHolder;
  Ref<GameObject> crowbarBild;

  void update() override;
  // The first call makes the planked door an ordinary closed door; later calls do nothing.
  void doorTag();

  static void reflect(Fields<haveObjects>& f);
};

}  // namespace vetla
