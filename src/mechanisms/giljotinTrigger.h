// The guillotine's volume under the blade. The blade falling through it cuts the melon laid on
// the block (the first time: the cut melon shows the key inside), makes a noise she comes to,
// and the lever can be pulled again 1.6 s later.
#pragma once
#include "noise/noise_marker.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
namespace vetla {

class giljotinTrigger : public Behaviour {
 public:
  Ref<GameObject> melon, deladMelon;
  Ref<GameObject> Vetla;
  Prefab spawnObject;  // the noise marker
  Ref<GameObject> ParentObject;
  AudioClip ObjectLjud;
  bool meloninPlace = false;  // set by the hand when the melon is laid on the block
  Ref<GameObject> spak;       // the lever
  Ref<GameObject> keyShow;
  static constexpr float kRearmSeconds = 1.6f;

  void onTriggerEnter(Collider& other) override;
  virtual Sequence cut();
  virtual Sequence giljoTimer();
  static void reflect(Fields<giljotinTrigger>& f);

 private:
  void playCut();
};

// The alarm clock's volume: walking past it rings the clock and calls her to it, every time.
class klockaTrigger : public Behaviour {
 public:
  Ref<GameObject> Vetla;
  Prefab spawnObject;
  Ref<GameObject> ljudHolder;  // carries klockaRinger
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<klockaTrigger>& f);
};

}  // namespace vetla
