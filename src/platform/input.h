// Touches, tilt and the four axes, as read at the start of each frame.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace vetla {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels from the bottom left
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

namespace Input {
int touchCount();
const Touch& touch(int index);
// "Horizontal", "Vertical", "Mouse X", "Mouse Y"; an unknown axis reads 0.
float getAxis(std::string_view name);
// True when this frame's "Horizontal" and "Vertical" come from the keyboard alone (no stick
// deflected, no scripted axis): a key diagonal is a full push, not a stick held at 45 degrees.
bool movementFromKeys();
// A game controller is plugged in (its buttons tap the on-screen buttons bound to them).
bool gamepadConnected();
// Device acceleration in g (x right, y up the screen, z out of it); (0, -1, 0) held upright.
Vec3 acceleration();
}  // namespace Input

}  // namespace vetla
