// Screen overlay images. On overlays an alpha (or a colour channel) of 0.5 is fully shown.
//
// Placement follows the object's transform: its world x and y are the centre of the image in
// screen fractions (0..1 from the bottom left), its scale x and y the image's size in screen
// fractions, and its z orders overlays (a higher z draws on top). The pixel inset is added on top
// of that, in pixels: a button of fixed pixel size has scale 0 and an inset of (-w/2, -h/2, w, h).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

// A rectangle in pixels. Overlays and touches measure y from the bottom; the GUI pass from the top.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

class OverlayImage : public Component {
 public:
  Color color{0.5f, 0.5f, 0.5f, 0.5f};
  bool imageEnabled = true;
  std::string texture;  // a texture name; empty draws the plain colour
  Vec2 pixelInsetPosition;
  Vec2 pixelInsetSize;
  // Escape (the phone's back button) taps this image while it is shown.
  bool backKey = false;
  // A gamepad button ("a", "b", "x", "y", "start", "rightshoulder", ...) taps this image while
  // it is shown; empty: none.
  std::string padButton;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  bool isEnabled() const override { return imageEnabled; }
  void setEnabled(bool on) { imageEnabled = on; }
  // Displayed opacity: twice the alpha, clamped.
  float shownOpacity() const { return clamp01(color.a * 2.0f); }
  // Displayed colour: each channel doubled and clamped, as the opacity is.
  Color shownColor() const {
    return {clamp01(color.r * 2.0f), clamp01(color.g * 2.0f), clamp01(color.b * 2.0f), shownOpacity()};
  }

  Rect pixelInset() const {
    return {pixelInsetPosition.x, pixelInsetPosition.y, pixelInsetSize.x, pixelInsetSize.y};
  }
  void setPixelInset(Rect r) {
    pixelInsetPosition = {r.x, r.y};
    pixelInsetSize = {r.width, r.height};
  }
  // The image's rectangle on the screen, in pixels from the bottom left.
  Rect screenRect() const;
  // Drawn at all: the image is enabled and its object is active in the scene.
  bool shown() const;
  // A screen point (pixels from the bottom left) lies inside a shown image.
  bool hitTest(Vec2 screenPoint) const;

  static void reflect(Fields<OverlayImage>& f) {
    f.field("color", &OverlayImage::color);
    f.field("enabled", &OverlayImage::imageEnabled);
    f.field("texture", &OverlayImage::texture);
    f.field("pixelInsetPosition", &OverlayImage::pixelInsetPosition);
    f.field("pixelInsetSize", &OverlayImage::pixelInsetSize);
    f.field("backKey", &OverlayImage::backKey);
    f.field("padButton", &OverlayImage::padButton);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// The shared fade: from t = 0, each frame alpha = start + (end - start) * t (t clamped), one
// frame waited, then t += frame time * speed; ends as soon as t >= 1 without writing `end`.
Sequence fade(Ref<OverlayImage> image, float start, float end, float speed);

}  // namespace vetla
