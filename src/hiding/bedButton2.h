// The hide button of bed 2; only its occupied flag is declared, the rest comes with the hiding places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class bedButton2 : public hidingPlaceButton {
 public:
  static void reflect(Fields<bedButton2>& f);
};

}  // namespace vetla
