// The view from under bed 1: turns to face her when she looks under it.
#pragma once

#include "hiding/underBedEyes.h"

namespace vetla {

class bedEyes : public underBedEyes {
 public:
  static void reflect(Fields<bedEyes>& f);

 protected:
  const char* cameraName() const override { return "BedCam1"; }
};

}  // namespace vetla
