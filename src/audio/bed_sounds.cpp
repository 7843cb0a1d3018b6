/*
 * Plays one clip through the object's own audio source, on request through a reflected operation.
 */
#include "audio/bed_sounds.h"

namespace vetla {

void SoundEffectsPlayerInBed::startTextSound() {
  AudioSource* src = gameObject().getComponent<AudioSource>();
  if (!src) return;  // a holder without a source stays silent
  // Set before play, which takes no clip itself.
  src->clip = startText;
  src->play();
}

void SoundEffectsPlayerInBed::reflect(Fields<SoundEffectsPlayerInBed>& f) {
  f.field("startText", &SoundEffectsPlayerInBed::startText);
  f.op("startTextSound", &SoundEffectsPlayerInBed::startTextSound);
}

VETLA_REGISTER(SoundEffectsPlayerInBed);

}  // namespace vetla
