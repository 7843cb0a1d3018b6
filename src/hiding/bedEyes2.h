// The view from under bed 2: turns to face her when she looks under it.
#pragma once

#include "hiding/underBedEyes.h"

namespace vetla {

class bedEyes2 : public underBedEyes {
 public:
  static void reflect(Fields<bedEyes2>& f);

 protected:
  const char* cameraName() const override { return "BedCam2"; }
};

}  // namespace vetla
