// The legacy on-screen touch pad: an overlay that a finger holds. The controller reads only
// whether a finger is down, its tap count (a double tap jumps) and, for a look pad, the finger's
// offset from the pad's centre.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

class TouchPad : public Behaviour {
 public:
  Ref<OverlayImage> image;               // empty: the overlay on the pad's own object
  Ref<GameObject> footstepScriptHolder;  // a stick-type pad starts and stops the walking animation

  bool isFingerDown() const { return finger_ >= 0; }
  int tapCount() const { return tapCount_; }
  // The finger's offset from the centre over half the pad's size, each axis in -1..1.
  Vec2 position() const { return position_; }

  void update() override;
  static void reflect(Fields<TouchPad>& f);

 private:
  int finger_ = -1;
  int tapCount_ = 0;
  Vec2 position_;
};

}  // namespace vetla
