// What the six hide buttons share: the place is occupied. The buttons themselves (getting in and
// out, the views and sounds) come with the hiding places.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class hidingPlaceButton : public Behaviour {
 public:
  bool PlayerHiding = false;  // the player is in this place

 protected:
  template <class C>
  static void reflectBase(Fields<C>& f) {
    f.template field<bool>("PlayerHiding", &C::PlayerHiding);
  }
};

}  // namespace vetla
