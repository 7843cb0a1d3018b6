// A dart in flight (arrowHit) and a dart lying in the house (arrowFalls). In flight it can hit
// her for its first 2 s; in her it stays 2 s and then drops as a dart to pick up again. A dart
// landing on the floor is a noise she comes to.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class arrowHit : public Behaviour {
 public:
  bool timer = false;      // its hitting time is over
  bool noMoreHit = false;  // it has hit her
  float depth = 0;         // how far it sinks into her
  Ref<GameObject> Vetla;   // her root, "VetlaParent"
  Prefab arrow;            // the dart to pick up

  static constexpr float kHitTime = 2.0f;
  static constexpr float kStuckTime = 2.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<arrowHit>& f);

 private:
  Sequence hitTime();
  Sequence dropOut();
};

class arrowFalls : public Behaviour {
 public:
  Ref<GameObject> Vetla;  // "VetlaParent", found at start
  Prefab spawnObject;     // the noise marker template
  Ref<GameObject> ParentObject;
  AudioClip ObjectLjud;
  Ref<GameObject> objectResetPos;  // "ObjectResetPoint", found at start

  void start() override;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<arrowFalls>& f);
};

}  // namespace vetla
