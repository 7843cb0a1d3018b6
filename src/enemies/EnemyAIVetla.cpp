#include "enemies/EnemyAIVetla.h"

namespace vetla {

void EnemyAIVetla::reflect(Fields<EnemyAIVetla>& f) {
  f.field("playerInHole", &EnemyAIVetla::playerInHole);
  f.field("playerHiding", &EnemyAIVetla::playerHiding);
  f.field("seePlayer", &EnemyAIVetla::seePlayer);
  f.field("playerGetCaught", &EnemyAIVetla::playerGetCaught);
  f.field("playerFallDeath", &EnemyAIVetla::playerFallDeath);
}

VETLA_REGISTER(EnemyAIVetla);

}  // namespace vetla
