// On the day controller: closes every door and drawer of the house at a day end by playing its
// closing clip. The doors' state tags stay with the door controller.
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class resetDay : public Behaviour {
 public:
  Ref<GameObject> door1, door2, door3, door4, door5, door6, door7, door8, door9, door10;
  Ref<GameObject> loda1, loda2, loda3, loda4, loda5, loda6, loda7, loda8, loda9, loda10, loda11, loda12;
  Ref<GameObject> kylDoor;
  Ref<GameObject> kitchenDoor1, kitchenDoor2, kitchenDoor3, kitchenDoor4, kitchenDoor5, kitchenDoor6;
  Ref<GameObject> vitrinDoor1, vitrinDoor2, vitrinDoor3, vitrinDoor4;

  virtual void resetDays();

  struct Closing {
    Ref<GameObject> resetDay::*field;
    const char* name;
    std::string_view clip;
  };
  // Every door and drawer with its closing clip.
  static const Closing kClosing[];
  static const size_t kClosingCount;

  static void reflect(Fields<resetDay>& f);
};

}  // namespace vetla
