// On the game controller: brings her back after a knock-out. Only the flag a deadly fall sets is
// declared here; the return itself comes with the game-over and return work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class vetlaRestart : public Behaviour {
 public:
  bool playerFallDead = false;  // the player died falling while she lay knocked out

  static void reflect(Fields<vetlaRestart>& f);
};

}  // namespace vetla
