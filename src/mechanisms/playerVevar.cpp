/*
 * Exposes the crank's one flag by name and registers the behaviour.
 */
#include "mechanisms/playerVevar.h"

namespace vetla {

void playerVevar::reflect(Fields<playerVevar>& f) { f.field("vevInPlace", &playerVevar::vevInPlace); }

VETLA_REGISTER(playerVevar);

}  // namespace vetla
