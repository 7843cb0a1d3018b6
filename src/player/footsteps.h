// Footstep sounds and the head-bob clip, and the per-frame switch that starts and stops them.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// The head-bob clip for the day: day 2's, else day 3's, else the default.
std::string_view headBobClip(bool day2, bool day3);

class Footsteps : public Behaviour {
 public:
  std::vector<AudioClip> footstepConcrete;
  std::vector<AudioClip> footstepGrus;
  bool isWalking = true;  // written by the controller every physics step
  bool walkGrus = false;  // the floor under the player is gravel
  Ref<GameObject> headBob;
  bool day2 = false;
  bool day3 = false;

  // A footfall of the head-bob clip.
  void step();
  void walk();
  void stopwalk();

  static void reflect(Fields<Footsteps>& f);
};

class InputController : public Behaviour {
 public:
  Ref<GameObject> footstepScriptHolder;

  void update() override;
  static void reflect(Fields<InputController>& f);
};

}  // namespace vetla
