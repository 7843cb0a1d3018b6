// The view from under a bed: when she bends to look under it, the player's view turns to face
// her and he can no longer look around. `bed` picks the bed's camera ("BedCam1".."BedCam3"); the
// old scene types "bedEyes2" and "bedEyes3" load as this class with bed 2 and 3.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "player/look_controller.h"

namespace vetla {

class bedEyes : public Behaviour {
 public:
  int bed = 1;               // 1..3
  bool lookAtVetla = false;  // set by her when she looks under this bed
  Ref<GameObject> vetla;     // her position is turned toward
  float speed = 2.0f;        // turning rate, radians per second
  Ref<GameObject> playerStop;
  Ref<lookController> playerStopscript;  // the camera's look controller, switched off when she looks

  void start() override;
  void update() override;
  static void reflect(Fields<bedEyes>& f);

  std::string cameraName() const { return "BedCam" + std::to_string(bed); }

 private:
  bool stoppedLook_ = false;  // this behaviour switched the look controller off
};

}  // namespace vetla
