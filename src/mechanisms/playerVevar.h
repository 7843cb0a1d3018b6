// The well's crank. Declared with the flag the hand sets when the handle is fitted; the winding
// comes with the puzzles work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class playerVevar : public Behaviour {
 public:
  bool vevInPlace = false;
  static void reflect(Fields<playerVevar>& f);
};

}  // namespace vetla
