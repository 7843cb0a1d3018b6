#include "hiding/soundEffectsBeds.h"

namespace vetla {

void soundEffectsBeds::reflect(Fields<soundEffectsBeds>& f) {
  f.op("playerCaught", &soundEffectsBeds::playerCaught);
}

VETLA_REGISTER(soundEffectsBeds);

}  // namespace vetla
