// A hiding bed's own sound: the sting when she finds the player under it.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class soundEffectsBeds : public Behaviour {
 public:
  AudioClip PCaught;

  // Plays PCaught once at this holder's position, in 3D, at full volume.
  virtual void playerCaught();
  static void reflect(Fields<soundEffectsBeds>& f);
};

}  // namespace vetla
