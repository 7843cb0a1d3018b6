/*
 * Registers vetlaRestart and exposes its playerFallDead flag by name.
 */
#include "daycycle/vetlaRestart.h"

namespace vetla {

void vetlaRestart::reflect(Fields<vetlaRestart>& f) {
  f.field("playerFallDead", &vetlaRestart::playerFallDead);
}
VETLA_REGISTER(vetlaRestart);

}  // namespace vetla
