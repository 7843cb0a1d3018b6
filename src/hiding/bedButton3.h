// The hide button of bed 3; only its occupied flag is declared, the rest comes with the hiding places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class bedButton3 : public hidingPlaceButton {
 public:
  static void reflect(Fields<bedButton3>& f);
};

}  // namespace vetla
