/*
 * Plays one clip at the holder's position on request, and exposes both the clip and the call by
 * name.
 */
#include "hiding/soundEffectsBeds.h"

namespace vetla {

void soundEffectsBeds::playerCaught() { Audio::playClipAtPoint(PCaught, transform().position(), 1.0f); }

void soundEffectsBeds::reflect(Fields<soundEffectsBeds>& f) {
  f.field("PCaught", &soundEffectsBeds::PCaught);
  f.op("playerCaught", &soundEffectsBeds::playerCaught);
}

VETLA_REGISTER(soundEffectsBeds);

}  // namespace vetla
