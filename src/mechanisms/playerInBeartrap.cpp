/*
 * Publishes playerHit as a named operation; the body declared here does nothing.
 */
#include "mechanisms/playerInBeartrap.h"

namespace vetla {

void playerInBeartrap::reflect(Fields<playerInBeartrap>& f) {
  f.op("playerHit", &playerInBeartrap::playerHit);
}

VETLA_REGISTER(playerInBeartrap);

}  // namespace vetla
