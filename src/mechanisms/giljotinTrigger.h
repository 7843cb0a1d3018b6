// The guillotine's volume. Declared with the flag the hand sets when the melon is laid on the
// block; the cut comes with the set pieces work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class giljotinTrigger : public Behaviour {
 public:
  bool meloninPlace = false;
  static void reflect(Fields<giljotinTrigger>& f);
};

}  // namespace vetla
