/*
 * Publishes the hand's flags and hint timer by name. openDoors reads havecarKey to choose between
 * opening the boot lid and showing the hint.
 */
#include "interaction/pickUp.h"

namespace vetla {

void pickUp::reflect(Fields<pickUp>& f) {
  f.field("PickUp", &pickUp::PickUp);
  f.field("dropObject", &pickUp::dropObject);
  f.field("textTimer", &pickUp::textTimer);
  f.field("textTimerOnOff", &pickUp::textTimerOnOff);
  f.field("playerInPrison", &pickUp::playerInPrison);
  f.field("playerTaken", &pickUp::playerTaken);
  f.field("havecarKey", &pickUp::havecarKey);
}

VETLA_REGISTER(pickUp);

}  // namespace vetla
