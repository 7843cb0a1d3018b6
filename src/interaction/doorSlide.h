// The sliding door the pressure plate drives: it slides shut (down to x 16.31) while the plate
// is pressed and back open (up to x 20.60735) while it is not, humming while it moves.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class doorSlide : public Behaviour {
 public:
  static constexpr float kOpenX = 20.60735f, kShutX = 16.31f, kSpeed = 3.0f;
  bool plattaTryck = false;  // written by the pressure plate
  bool maxH = false, maxV = false;
  bool startsound = false, stopsound = false;
  void update() override;
  void StartSound();
  void StopSound();
  static void reflect(Fields<doorSlide>& f);

 protected:
  void onCreated() override;
};

}  // namespace vetla
