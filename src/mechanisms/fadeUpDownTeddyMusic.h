// The teddy music fader; only the flag the enemy sets is declared, the fade comes with the set pieces.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class fadeUpDownTeddyMusic : public Behaviour {
 public:
  bool startFade = false;
  bool playerCaught = false;  // a day end fades the music out
  static void reflect(Fields<fadeUpDownTeddyMusic>& f);
};

}  // namespace vetla
