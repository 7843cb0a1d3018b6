// On the player body: how a day ends for the player. Only the deadly-fall sequence the
// movement controller starts is declared here; its steps come with the day-end work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class playerCaught : public Behaviour {
 public:
  // Started on this behaviour by the controller after a deadly landing; empty for now.
  virtual Sequence fallingDead();

  static void reflect(Fields<playerCaught>& f);
};

}  // namespace vetla
