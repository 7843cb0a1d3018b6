// While a gamepad is plugged in, each on-screen button bound to one of its buttons says which
// ("Take (A)"), so a player at a desk knows what to press; unplugged, the captions are as drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/gui.h"

namespace vetla {

class gamepadPrompt : public Behaviour {
 public:
  bool prompting = false;  // the letters are on the buttons
  void update() override;
  static void reflect(Fields<gamepadPrompt>& f);
  // The letter a pad button's name shows as ("a" -> "A", "leftshoulder" -> "LB").
  static const char* letterFor(const std::string& padButton);

 private:
  std::vector<std::pair<Ref<TextLabel>, std::string>> captions_;  // each label and its own text
  void collect(GameObject& o);
};

}  // namespace vetla
