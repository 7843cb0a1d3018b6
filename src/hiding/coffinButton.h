// The hide button of the house coffin; only its occupied flag is declared, the rest comes with the hiding
// places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class coffinButton : public hidingPlaceButton {
 public:
  static void reflect(Fields<coffinButton>& f);
};

}  // namespace vetla
