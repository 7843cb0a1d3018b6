// Screen overlay images. On overlays an alpha (or a colour channel) of 0.5 is fully shown.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class OverlayImage : public Component {
 public:
  Color color{0.5f, 0.5f, 0.5f, 0.5f};
  bool imageEnabled = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  bool isEnabled() const override { return imageEnabled; }
  // Displayed opacity: twice the alpha, clamped.
  float shownOpacity() const { return clamp01(color.a * 2.0f); }

  static void reflect(Fields<OverlayImage>& f) {
    f.field("color", &OverlayImage::color);
    f.field("enabled", &OverlayImage::imageEnabled);
  }
};

// The shared fade: from t = 0, each frame alpha = start + (end - start) * t (t clamped), one
// frame waited, then t += frame time * speed; ends as soon as t >= 1 without writing `end`.
Sequence fade(Ref<OverlayImage> image, float start, float end, float speed);

}  // namespace vetla
