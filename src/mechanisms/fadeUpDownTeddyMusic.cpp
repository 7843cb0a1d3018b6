/*
 * Publishes the fader's two flags by name, so they can be set from outside.
 */
#include "mechanisms/fadeUpDownTeddyMusic.h"

namespace vetla {

void fadeUpDownTeddyMusic::reflect(Fields<fadeUpDownTeddyMusic>& f) {
  f.field("startFade", &fadeUpDownTeddyMusic::startFade);
  f.field("playerCaught", &fadeUpDownTeddyMusic::playerCaught);
}

VETLA_REGISTER(fadeUpDownTeddyMusic);

}  // namespace vetla
