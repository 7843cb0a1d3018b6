// The door controller the open button feeds. Only its press flag is declared here; finding and
// swinging doors comes with the doors work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class openDoors : public Behaviour {
 public:
  bool openTheDoor = false;  // press flag, cleared when the controller acts
  bool playerTaken = false;  // doors off while the player is taken

  static void reflect(Fields<openDoors>& f);
};

}  // namespace vetla
