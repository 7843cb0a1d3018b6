// Small ambience helpers: the forest sound, floor knocks, moving water and a masking draw order.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace vetla {

// Shows the forest sound's object for 30 s after each time the player walks in.
class triggerForestSound : public Behaviour {
 public:
  Ref<GameObject> soundHolder;
  void onTriggerEnter(Collider& other) override;
  Sequence showForAWhile();
  static void reflect(Fields<triggerForestSound>& f);
};

// A knock when the object meets a floor; the enemy does not hear it.
class onlySound : public Behaviour {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<onlySound>& f);
};

class WaterMovement : public Behaviour {
 public:
  Ref<MeshRenderer> waterSurface;
  Ref<MeshRenderer> pipeWater;
  void start() override;
  void update() override;
  static void reflect(Fields<WaterMovement>& f);

 private:
  float startTime_ = 0;
};

// Draws right after ordinary opaque geometry, so a masking material can hide what lies behind.
class InvinsibleObj : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<InvinsibleObj>&) {}
};

}  // namespace vetla
