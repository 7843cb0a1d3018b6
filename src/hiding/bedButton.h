// The hide button of bed 1; only its occupied flag is declared, the rest comes with the hiding places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class bedButton : public hidingPlaceButton {
 public:
  static void reflect(Fields<bedButton>& f);
};

}  // namespace vetla
