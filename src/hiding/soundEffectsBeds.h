// A bed's sounds; only the capture sound the enemy asks for is declared, the rest comes with the hiding
// places.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class soundEffectsBeds : public Behaviour {
 public:
  virtual void playerCaught() {}
  static void reflect(Fields<soundEffectsBeds>& f);
};

}  // namespace vetla
