// The second pursuer of the other house. Only the hiding flag that the wardrobe doors write is
// declared here; the rest comes with the second enemy.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class AIfollow : public Behaviour {
 public:
  bool playerHiding = false;  // the player is shut in a wardrobe
  static void reflect(Fields<AIfollow>& f);
};

}  // namespace vetla
