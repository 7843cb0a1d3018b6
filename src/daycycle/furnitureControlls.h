// On the game controller: the house reset between days; declared so the enemy and the day end can start it,
// the reset itself comes later.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class furnitureControlls : public Behaviour {
 public:
  virtual Sequence cleanUp() { co_return; }
  static void reflect(Fields<furnitureControlls>& f);
};

}  // namespace vetla
