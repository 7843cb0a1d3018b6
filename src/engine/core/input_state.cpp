/*
 * Answers the game's input questions from the current engine's InputState, so an engine must exist
 * before a touch or a known axis is read.
 */
#include "engine/core/input_state.h"

#include "engine/core/engine.h"

namespace vetla {

int InputState::axisIndex(std::string_view name) {
  if (name == "Horizontal") return 0;
  if (name == "Vertical") return 1;
  if (name == "Mouse X") return 2;
  if (name == "Mouse Y") return 3;
  return -1;
}

namespace Input {
int touchCount() { return static_cast<int>(Engine::current()->input().touches().size()); }
// A bad index gives a shared default Touch. Otherwise the reference points into the live list and
// goes stale once that list changes.
const Touch& touch(int index) {
  static const Touch none{};
  auto& t = Engine::current()->input().touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : none;
}
float getAxis(std::string_view name) {
  int i = InputState::axisIndex(name);
  return i < 0 ? 0.0f : Engine::current()->input().axis(i);
}
bool movementFromKeys() { return Engine::current()->input().movementFromKeys(); }
bool gamepadConnected() { return Engine::current()->input().gamepadConnected(); }
Vec3 acceleration() { return Engine::current()->input().acceleration; }
}  // namespace Input

}  // namespace vetla
