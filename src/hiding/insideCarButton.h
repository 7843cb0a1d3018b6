// The hide button of the car; only its occupied flag is declared, the rest comes with the hiding places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class insideCarButton : public hidingPlaceButton {
 public:
  static void reflect(Fields<insideCarButton>& f);
};

}  // namespace vetla
