// The hide button of the backyard coffin; only its occupied flag is declared, the rest comes with the hiding
// places.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class coffinButtonBackyard : public hidingPlaceButton {
 public:
  static void reflect(Fields<coffinButtonBackyard>& f);
};

}  // namespace vetla
