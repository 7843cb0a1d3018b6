#include "daycycle/playerCaught.h"

namespace vetla {

Sequence playerCaught::fallingDead() { co_return; }

void playerCaught::reflect(Fields<playerCaught>& f) { f.op("fallingDead", &playerCaught::fallingDead); }

VETLA_REGISTER(playerCaught);

}  // namespace vetla
