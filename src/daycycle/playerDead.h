// On the game controller: the two game-over sequences. Declared here so the day start can start
// them; their steps come with the game-over work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class playerDead : public Behaviour {
 public:
  bool endSceneRunning = false;
  bool endSceneRunning2 = false;

  virtual Sequence startEndScene();
  virtual Sequence startEndScene2();

  static void reflect(Fields<playerDead>& f);
};

}  // namespace vetla
