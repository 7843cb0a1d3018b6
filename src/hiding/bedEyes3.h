// The view from under bed 3: turns to face her when she looks under it.
#pragma once

#include "hiding/underBedEyes.h"

namespace vetla {

class bedEyes3 : public underBedEyes {
 public:
  static void reflect(Fields<bedEyes3>& f);

 protected:
  const char* cameraName() const override { return "BedCam3"; }
};

}  // namespace vetla
