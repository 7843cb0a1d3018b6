// The cellar cell door. The camera slams it (its close clip), a try at the locked door rattles it
// (its locked clip), she opens it (its open clip) when she comes for the caged player; the door
// notices each clip and keeps its tag, its bolts and their sparkles in step. With both bolts
// knocked out it falls out of its frame and is gone 15 s later.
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
  static constexpr float kSwingSeconds = 1.0f, kSparkleSeconds = 30.0f, kLooseSeconds = 2.0f,
                         kGoneSeconds = 15.0f;

  void update() override;
  // A body entered the door's volume (forwarded by prisonDoorTrigger on its child).
  virtual void bodyAtDoor(Collider& other);
  virtual Sequence timerDooropen();
  virtual Sequence timerDoorclosed();
  virtual Sequence doorLoose();
  static void reflect(Fields<prisonDoorOpenClose>& f);

 private:
  bool clipPlaying(const char* clip) const;
  void playSound(const AudioClip& clip);
  void tagBolts(const char* tag1, const char* tag2);
};

// On the door's trigger volume (a child of the door, which has no body): hands each entering
// body to the door.
class prisonDoorTrigger : public Behaviour {
 public:
  Ref<GameObject> door;  // unset: the parent
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<prisonDoorTrigger>& f);
};

}  // namespace vetla
