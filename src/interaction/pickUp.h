// The one-item hand. Only the press flags and the hint timer are declared here; picking up,
// holding and dropping come with the items work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class pickUp : public Behaviour {
 public:
  bool PickUp = false;      // press flag of the pick-up button
  bool dropObject = false;  // press flag of the drop button
  float textTimer = 0;      // hint texts hide 3 s after this starts
  bool textTimerOnOff = false;
  bool playerInPrison = false;  // set by the cellar camera while the player is caged
  bool playerTaken = false;     // interaction off while the player is taken
  bool havecarKey = false;      // the car key is in the hand (the boot lid opens)

  static void reflect(Fields<pickUp>& f);
};

}  // namespace vetla
