// A game controller as the input back end reads it each frame (SDL's game controller on the
// desktop; tests write a state of their own). Sticks are -1..1 with y growing downward, as SDL
// gives them; buttons by SDL's names, which scene files use to bind a button to an overlay.
#pragma once

#include <array>
#include <string_view>

namespace vetla {

enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, RightTrigger, Count };
inline constexpr int kPadButtons = static_cast<int>(PadButton::Count);

// "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "righttrigger".
std::string_view padButtonName(PadButton b);

struct PadState {
  bool connected = false;
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  std::array<bool, kPadButtons> down{};
  bool isDown(PadButton b) const { return down[static_cast<size_t>(b)]; }
};

// A stick's dead zone: below it the stick reads 0, above it the rest of the travel is rescaled
// to 0..1, so a worn stick does not walk the player and a full push is still a full push.
float padDeadZone(float value, float zone = 0.2f);

}  // namespace vetla
