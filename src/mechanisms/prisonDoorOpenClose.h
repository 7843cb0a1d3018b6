// The cellar cell door. Declared with its fields so the prison camera can close and lock it;
// its own swing, bolts and fall come with the puzzles work.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class prisonDoorOpenClose : public Behaviour {
 public:
  bool DoorOpen = true;
  bool DoorMoving = false;
  AudioClip doorOpen, doorClose;
  bool doorLocked = false;
  bool sprint1Bort = false, sprint2Bort = false;
  Ref<GameObject> sprint1, sprint2;
  bool doorFree = false;
  Ref<GameObject> sparcle1, sparcle2;
  Ref<GameObject> galler;
  Ref<GameObject> gallerColliders;
  Ref<GameObject> doorTrigger;
  Ref<GameObject> camSeeTrigger;
  Ref<GameObject> camSound;
  bool doorOpenAgain = false;
  Ref<GameObject> vetla;

  virtual Sequence timerDooropen();
  virtual Sequence timerDoorclosed();
  virtual Sequence doorLoose();
  static void reflect(Fields<prisonDoorOpenClose>& f);
};

}  // namespace vetla
