// Behaviours: the game's logic, attached to scene objects and called by the frame loop.
#pragma once

#include "platform/object.h"
#include "platform/sequence.h"

namespace vetla {

class Collider;
struct ControllerHit;

class Behaviour : public Component {
 public:
  Behaviour() { asBehaviour_ = this; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isEnabled() const override { return enabled_; }
  // Enabled and on an object that is active in the scene.
  bool isActiveAndEnabled() const;

  // Runs the sequence at once up to its first wait; it then belongs to this behaviour.
  SequenceHandle startSequence(Sequence s);
  void stopAllSequences();

  // Lifecycle; all optional. awake runs at creation (scene load or copy), even when inactive.
  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onGUI() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onControllerColliderHit(const ControllerHit& /*hit*/) {}

  // Whether the class has its own onTriggerStay: the physics skips stay calls for the rest.
  bool hasTriggerStay() const { return hooks_ & 8; }

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;

 private:
  friend class World;
  friend class Scheduler;
  friend class Engine;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  uint8_t hooks_ = 0xFF;  // bit 0 update, 1 fixed update, 2 GUI pass, 3 trigger stay
  uint32_t liveSequences_ = 0;
};

}  // namespace vetla
