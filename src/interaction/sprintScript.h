// On each bolt of the cage door: once the bolt's own "sprintAnim" plays (the player pulled it),
// it drops a second later, its sparkle goes out, and five seconds after that it is removed.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class sprintScript : public Behaviour {
 public:
  bool sprintGone = false;  // the bolt has started to fall
  Ref<GameObject> sparcle1;

  void update() override;
  virtual Sequence fall();

  static void reflect(Fields<sprintScript>& f);
};

}  // namespace vetla
