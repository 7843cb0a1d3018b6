#include "interaction/openDoors.h"

namespace vetla {

void openDoors::reflect(Fields<openDoors>& f) {
  f.field("openTheDoor", &openDoors::openTheDoor);
  f.field("playerTaken", &openDoors::playerTaken);
}

VETLA_REGISTER(openDoors);

}  // namespace vetla
