/*
 * Names controller buttons for matching against overlay bindings, and maps a raw stick value
 * through its dead zone.
 */
#include "engine/input/gamepad.h"

#include <cmath>

namespace vetla {

std::string_view padButtonName(PadButton b) {
  switch (b) {
    case PadButton::A:
      return "a";
    case PadButton::B:
      return "b";
    case PadButton::X:
      return "x";
    case PadButton::Y:
      return "y";
    case PadButton::Back:
      return "back";
    case PadButton::Start:
      return "start";
    case PadButton::LeftShoulder:
      return "leftshoulder";
    case PadButton::RightShoulder:
      return "rightshoulder";
    case PadButton::RightTrigger:
      return "righttrigger";
    default:
      return "";
  }
}

float padDeadZone(float v, float zone) {
  float a = std::fabs(v);
  if (a <= zone) return 0;
  // With zone 0.2, 0.6 gives 0.4 / 0.8 = 0.5; the cap holds values slightly past 1 at 1.
  float out = std::fmin(1.0f, (a - zone) / (1.0f - zone));
  return v < 0 ? -out : out;
}

}  // namespace vetla
