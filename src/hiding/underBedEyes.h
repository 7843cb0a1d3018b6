// What the three under-bed cameras share: when she bends to look under the bed, the player's view
// turns to face her and he can no longer look around. The classes differ only in their camera.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "player/look_controller.h"

namespace vetla {

class underBedEyes : public Behaviour {
 public:
  bool lookAtVetla = false;  // set by her when she looks under this bed
  Ref<GameObject> vetla;     // her position is turned toward
  float speed = 2.0f;        // turning rate, radians per second
  Ref<GameObject> playerStop;
  Ref<lookController> playerStopscript;  // the camera's look controller, switched off when she looks

  void start() override;
  void update() override;

 protected:
  virtual const char* cameraName() const = 0;

  template <class C>
  static void reflectBase(Fields<C>& f) {
    put(f, "lookAtVetla", &underBedEyes::lookAtVetla);
    put(f, "vetla", &underBedEyes::vetla);
    put(f, "speed", &underBedEyes::speed);
    put(f, "playerStop", &underBedEyes::playerStop);
    put(f, "playerStopscript", &underBedEyes::playerStopscript);
  }

 private:
  bool stoppedLook_ = false;  // this behaviour switched the look controller off

  template <class C, class T>
  static void put(Fields<C>& f, const char* name, T underBedEyes::*member) {
    f.template field<T>(name, member);
  }
};

}  // namespace vetla
