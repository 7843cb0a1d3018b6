// The main enemy. Only the flags the player's movement and crawl spaces write are declared
// here; her decision cycle comes with the enemy's own work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class EnemyAIVetla : public Behaviour {
 public:
  bool playerInHole = false;
  bool playerHiding = false;
  bool seePlayer = false;
  bool playerGetCaught = false;
  bool playerFallDeath = false;

  static void reflect(Fields<EnemyAIVetla>& f);
};

}  // namespace vetla
