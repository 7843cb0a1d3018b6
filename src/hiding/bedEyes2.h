// The view from under bed 2; only the flag the enemy sets is declared, the rest comes with the hiding places.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class bedEyes2 : public Behaviour {
 public:
  bool lookAtVetla = false;
  static void reflect(Fields<bedEyes2>& f);
};

}  // namespace vetla
