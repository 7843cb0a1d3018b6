/*
 * Publishes the plank objects, the place button and the two flags by name; the class has no
 * behaviour of its own here.
 */
#include "mechanisms/placePlanka.h"

namespace vetla {

void placePlanka::reflect(Fields<placePlanka>& f) {
  f.field("holdingPlanka", &placePlanka::holdingPlanka);
  f.field("highlightPlanka", &placePlanka::highlightPlanka);
  f.field("PlaceButton", &placePlanka::PlaceButton);
  f.field("holeOpen", &placePlanka::holeOpen);
  f.field("startText", &placePlanka::startText);
}
VETLA_REGISTER(placePlanka);

}  // namespace vetla
