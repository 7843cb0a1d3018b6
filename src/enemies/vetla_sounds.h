// Her voice and her footsteps.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// On her sound holder: a mutter at the end of a search, a laugh when she has the player caged.
class VetlaSounds : public Behaviour {
 public:
  std::vector<AudioClip> Glaugh;
  AudioClip skratt;

  virtual void startVetlaSound();
  virtual void vetlaSkrattar();
  static void reflect(Fields<VetlaSounds>& f);
};

// On the object with her walk clip: each footfall event of "Walk" calls step().
class VetlaFootstep : public Behaviour {
 public:
  std::vector<AudioClip> footstepVetla;
  std::vector<AudioClip> footstepGrusVetla;
  bool walkGrus = false;  // set by her ground ray

  virtual void step();
  static void reflect(Fields<VetlaFootstep>& f);
};

}  // namespace vetla
