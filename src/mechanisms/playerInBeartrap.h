// On the game controller: the bear-trap and hit flash; only the hit the enemy's capture calls is declared,
// the rest comes with the traps.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class playerInBeartrap : public Behaviour {
 public:
  virtual void playerHit() {}
  static void reflect(Fields<playerInBeartrap>& f);
};

}  // namespace vetla
