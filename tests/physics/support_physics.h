// Behaviours that watch physics from the inside: trigger and controller-hit recorders, and a
// mover that walks a character capsule by the movement axes.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace vetla::test {

// Counts trigger calls; `trace` gets E/S/X plus the other side's name for enters and leaves.
class triggerLog : public Behaviour {
 public:
  int enters = 0, stays = 0, exits = 0;
  std::string lastTag, lastName, trace;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<triggerLog>& f) {
    f.field("enters", &triggerLog::enters);
    f.field("stays", &triggerLog::stays);
    f.field("exits", &triggerLog::exits);
    f.field("lastTag", &triggerLog::lastTag);
    f.field("lastName", &triggerLog::lastName);
    f.field("trace", &triggerLog::trace);
  }
};

// Records controller hits; pushes bodies the way the game's pushRigidbody does.
class hitLog : public Behaviour {
 public:
  int hits = 0;
  std::string lastName, names;  // names: every collider met, once each
  Vec3 lastDirection;
  float pushPower = 2.0f;
  void onControllerColliderHit(const ControllerHit& hit) override;
  static void reflect(Fields<hitLog>& f) {
    f.field("hits", &hitLog::hits);
    f.field("lastName", &hitLog::lastName);
    f.field("names", &hitLog::names);
    f.field("pushPower", &hitLog::pushPower);
  }
};

// Walks its CharacterController by the axes "Horizontal" and "Vertical" every physics step.
class axisWalker : public Behaviour {
 public:
  float speed = 3.0f;
  void fixedUpdate() override;
  static void reflect(Fields<axisWalker>& f) { f.field("speed", &axisWalker::speed); }
};

}  // namespace vetla::test
