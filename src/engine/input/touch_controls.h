// The on-screen touch controls: a movement stick that gives "Horizontal" and "Vertical", and a
// look drag area that gives "Mouse X" and "Mouse Y". Put one on any object of the scene.
#pragma once

#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

class TouchControls : public Component {
 public:
  // A touch that begins inside this image (while it is shown) takes the stick.
  Ref<OverlayImage> stick;
  // Optional: moved with the finger while the stick is held, back to rest on release.
  Ref<OverlayImage> knob;
  float stickRadius = 0.12f;  // full deflection, as a fraction of the screen height
  // The look area works while this object is shown (always, when unset) ...
  Ref<GameObject> lookArea;
  // ... for touches that begin inside this part of the screen (fractions from the bottom left).
  Vec2 lookMin{0, 0};
  Vec2 lookMax{1, 1};
  // Look axes per drag speed: a drag of one screen height per second reads lookScale.
  float lookScale = 1;

  static void reflect(Fields<TouchControls>& f) {
    f.field("stick", &TouchControls::stick);
    f.field("knob", &TouchControls::knob);
    f.field("stickRadius", &TouchControls::stickRadius);
    f.field("lookArea", &TouchControls::lookArea);
    f.field("lookMin", &TouchControls::lookMin);
    f.field("lookMax", &TouchControls::lookMax);
    f.field("lookScale", &TouchControls::lookScale);
  }

  // Read each frame by the input back end.
  int stickFinger = -1, lookFinger = -1;
  Vec2 stickCentre;
  Vec3 knobRest;
  Vec2 stickValue, lookValue;

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

}  // namespace vetla
