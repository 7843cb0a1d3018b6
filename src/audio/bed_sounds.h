// The sound of a new day's title, played from the day opening while the player lies in bed.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class SoundEffectsPlayerInBed : public Behaviour {
 public:
  AudioClip startText;

  // Puts `startText` on the own source and plays it.
  void startTextSound();
  static void reflect(Fields<SoundEffectsPlayerInBed>& f);
};

}  // namespace vetla
