#include "mechanisms/fadeUpDownTeddyMusic.h"

namespace vetla {

void fadeUpDownTeddyMusic::reflect(Fields<fadeUpDownTeddyMusic>& f) {
  f.field("startFade", &fadeUpDownTeddyMusic::startFade);
}

VETLA_REGISTER(fadeUpDownTeddyMusic);

}  // namespace vetla
