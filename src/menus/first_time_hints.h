// A short hint the first time each control matters: the first time the Take, Open, Hide,
// Drop or Fire button shows (or the stick, at the first morning), one line says what it does.
// Each hint is shown once for good: the shown ones are kept in the setting "hintsShown".
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/gui.h"

namespace vetla {

class firstTimeHints : public Behaviour {
 public:
  std::vector<Ref<GameObject>> controls;  // a hint shows when its control first shows
  std::vector<std::string> hints;         // one line per control, in the same order
  float showSeconds = 4.0f;
  float shownFor = 0;
  int showing = -1;  // the hint on screen, or -1

  void start() override;
  void update() override;
  static void reflect(Fields<firstTimeHints>& f);

 private:
  int shownBits_ = 0;
};

}  // namespace vetla
