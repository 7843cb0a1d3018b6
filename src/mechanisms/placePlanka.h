// The plank place volume over the hole in the rotten floor. Only the flag the falling floor
// sets is declared here; the placing itself comes with the puzzles.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class placePlanka : public Behaviour {
 public:
  Ref<GameObject> holdingPlanka, highlightPlanka, PlaceButton;
  bool holeOpen = false;  // the floor has broken
  bool startText = false;

  static void reflect(Fields<placePlanka>& f);
};

}  // namespace vetla
