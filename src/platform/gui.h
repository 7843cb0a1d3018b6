// Interface images, text labels, the drop-down list and the immediate-mode GUI pass.
//
// Interface elements (UIImage, TextLabel, Dropdown) are laid out in screen fractions: `center`
// and `size` are fractions of the screen's width and height measured from the bottom left, so a
// layout fits any phone or window shape. Their colours are plain (1 is full), unlike overlays.
// The GUI pass (a behaviour's onGUI) works in pixels from the top left.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace vetla {

// How a GUI control looks: a texture tinted by a colour; `fixedWidth` > 0 forces the width
// (a slider's thumb width). Styles are components, so several controls can share one.
class GUIStyle : public Component {
 public:
  std::string texture;  // empty draws the plain colour
  Color color{1, 1, 1, 1};
  Color textColor{1, 1, 1, 1};
  float fixedWidth = 0;
  float fixedHeight = 0;
  float fontSize = 0;  // pixels; 0 takes a size from the control's height

  static void reflect(Fields<GUIStyle>& f) {
    f.field("texture", &GUIStyle::texture);
    f.field("color", &GUIStyle::color);
    f.field("textColor", &GUIStyle::textColor);
    f.field("fixedWidth", &GUIStyle::fixedWidth);
    f.field("fixedHeight", &GUIStyle::fixedHeight);
    f.field("fontSize", &GUIStyle::fontSize);
  }
};

// Shared placement of interface elements, in screen fractions from the bottom left.
struct ScreenPlace {
  static Rect rect(Vec2 center, Vec2 size);  // pixels from the bottom left
};

// An interface image; `fillAmount` shows that fraction of it, from the left.
class UIImage : public Component {
 public:
  std::string texture;
  Color color{1, 1, 1, 1};
  Vec2 center{0.5f, 0.5f};
  Vec2 size{0.1f, 0.1f};
  int order = 0;  // a higher order draws on top
  bool imageEnabled = true;

  // Always within 0..1: writes are clamped, and so is a value set from scene data.
  float fillAmount() const { return clamp01(fill_); }
  void setFillAmount(float v) { fill_ = clamp01(v); }
  bool isEnabled() const override { return imageEnabled; }
  void setEnabled(bool on) { imageEnabled = on; }
  Rect screenRect() const { return ScreenPlace::rect(center, size); }
  bool shown() const;
  bool hitTest(Vec2 screenPoint) const;

  static void reflect(Fields<UIImage>& f) {
    f.field("texture", &UIImage::texture);
    f.field("color", &UIImage::color);
    f.field("center", &UIImage::center);
    f.field("size", &UIImage::size);
    f.field("order", &UIImage::order);
    f.field("enabled", &UIImage::imageEnabled);
    f.field("fillAmount", &UIImage::fill_);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  float fill_ = 1;
};

// A line (or lines, split at '\n') of screen text in the bundled font (DejaVu Sans).
class TextLabel : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  Vec2 center{0.5f, 0.5f};
  float fontSize = 0.05f;                           // line height as a fraction of the screen height
  TextAlignment alignment = TextAlignment::Center;  // about `center`
  int order = 0;
  bool labelEnabled = true;

  bool isEnabled() const override { return labelEnabled; }
  void setEnabled(bool on) { labelEnabled = on; }
  bool shown() const;

  static void reflect(Fields<TextLabel>& f) {
    f.field("text", &TextLabel::text);
    f.field("color", &TextLabel::color);
    f.field("center", &TextLabel::center);
    f.field("fontSize", &TextLabel::fontSize);
    f.field("alignment", &TextLabel::alignment);
    f.field("order", &TextLabel::order);
    f.field("enabled", &TextLabel::labelEnabled);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// A drop-down list. A tap on the box opens the list; a tap on an entry picks it and closes it.
// The change event fires only when the player picks an entry other than the current one; code
// that sets the selection (setValue, scene data) never fires it.
class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  Vec2 center{0.5f, 0.5f};
  Vec2 size{0.3f, 0.08f};  // of the closed box; each entry of the open list is as tall
  Color color{0.15f, 0.15f, 0.15f, 0.9f};
  Color textColor{1, 1, 1, 1};
  int order = 0;
  // The change event: calls this public operation on the enabled behaviours of `target`.
  Ref<GameObject> target;
  std::string onValueChanged;

  int value() const { return value_; }
  void setValue(int v) { value_ = v; }
  bool isOpen() const { return open_; }
  // Code listeners hear the same change event; returns an id for removeListener.
  int addListener(std::function<void(int)> listener);
  void removeListener(int id);

  Rect screenRect() const { return ScreenPlace::rect(center, size); }
  // Entry i of the open list: below the box, or above it where the screen ends.
  Rect entryRect(int i) const;
  bool shown() const;

  // The interface back end feeds it each touch that ends; true when the touch was used.
  bool handleTap(Vec2 screenPoint);

  static void reflect(Fields<Dropdown>& f) {
    f.field("options", &Dropdown::options);
    f.field("value", &Dropdown::value_);
    f.field("center", &Dropdown::center);
    f.field("size", &Dropdown::size);
    f.field("color", &Dropdown::color);
    f.field("textColor", &Dropdown::textColor);
    f.field("order", &Dropdown::order);
    f.field("target", &Dropdown::target);
    f.field("onValueChanged", &Dropdown::onValueChanged);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  void fireChanged();
  int value_ = 0;
  bool open_ = false;
  std::vector<std::pair<int, std::function<void(int)>>> listeners_;
  int nextListener_ = 1;
};

// The immediate-mode GUI pass: call these from onGUI. Rectangles are pixels from the top left.
namespace GUI {
// Draws a horizontal slider and returns its new value: a touch that begins on it drags the
// thumb (centred under the finger) until it ends. A null style draws a plain default.
float horizontalSlider(Rect r, float value, float lo, float hi, const GUIStyle* track, const GUIStyle* thumb);
void drawTexture(Rect r, std::string_view texture, Color tint = {1, 1, 1, 1});
void box(Rect r, const GUIStyle* style);
void label(Rect r, std::string_view text, const GUIStyle* style = nullptr);
// True in the frame a touch that began on the button ends on it.
bool button(Rect r, std::string_view text, const GUIStyle* style = nullptr);
}  // namespace GUI

}  // namespace vetla
