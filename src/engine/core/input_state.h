// What the input back ends (SDL, the on-screen controls, scenarios) write for the game to read.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace vetla {

class InputState {
 public:
  static constexpr int kAxes = 4;  // Horizontal, Vertical, Mouse X, Mouse Y
  static int axisIndex(std::string_view name);

  // Sources add up; a held (scripted) value replaces them until it is released.
  void setSourceAxis(int axis, float value) { source_[axis] = value; }
  void holdAxis(int axis, float value) {
    held_[axis] = value;
    isHeld_[axis] = true;
  }
  void releaseAxis(int axis) { isHeld_[axis] = false; }
  float axis(int axis) const { return isHeld_[axis] ? held_[axis] : source_[axis]; }
  // Set by the input back end each frame: the movement axes come from keys only.
  void setMovementFromKeys(bool keysOnly) { keysOnly_ = keysOnly; }
  void setGamepadConnected(bool on) { gamepad_ = on; }
  bool gamepadConnected() const { return gamepad_; }
  bool movementFromKeys() const { return keysOnly_ && !isHeld_[0] && !isHeld_[1]; }

  std::vector<Touch>& touches() { return touches_; }
  Vec3 acceleration{0, -1, 0};

 private:
  std::array<float, kAxes> source_{};
  std::array<float, kAxes> held_{};
  std::array<bool, kAxes> isHeld_{};
  bool keysOnly_ = false;
  bool gamepad_ = false;
  std::vector<Touch> touches_;
};

}  // namespace vetla
