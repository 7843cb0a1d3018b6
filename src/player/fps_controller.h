// The player's movement: stick axes to walking speeds, gravity, deadly falls, the head-bob
// speed and the kind of floor under the feet. Runs every physics step.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "player/touch_pad.h"

namespace vetla {

// Row of the speed table for stick input (h, v): the factor move is scaled by and the head-bob
// speed. `scaled` false: move keeps unit length and the head-bob speed is left alone.
struct MoveSpeed {
  bool scaled = false;
  float factor = 1;
  float headBob = 0;
};
MoveSpeed moveSpeedFor(float h, float v, bool crouched, float forwardSpeed, float backwardSpeed,
                       float sidestepSpeed);
// The same for the keyboard, whose keys are full pushes: a diagonal of two keys moves along it at
// the speed (and head-bob) of its forward or backward key, where the stick rule would give it 1.
MoveSpeed keyMoveSpeedFor(float h, float v, bool crouched, float forwardSpeed, float backwardSpeed,
                          float sidestepSpeed);

class FPSControllerNEW : public Behaviour {
 public:
  Ref<TouchPad> moveTouchPad;
  Ref<TouchPad> rotateTouchPad;
  Ref<GameObject> cameraPivot;
  float forwardSpeed = 4;
  float backwardSpeed = 1;
  float sidestepSpeed = 1;
  float jumpSpeed = 8;
  float inAirMultiplier = 0.25f;
  Vec2 rotationSpeed{50, 25};
  float tiltPositiveYAxis = 0.6f;
  float tiltNegativeYAxis = 0.4f;
  float tiltXAxisMinimum = 0.1f;
  bool canJump = true;
  Ref<GameObject> footstepScriptHolder;
  Ref<GameObject> headBobAnimHolder;
  bool day2 = false;
  bool day3 = false;
  bool playerCrouch = false;
  bool PlayerIsGrounded = true;
  bool fallTimerStarted = false;
  float timeInAir = 0;
  Ref<GameObject> soundHolder;
  Ref<GameObject> FallsoundHolder;
  Ref<GameObject> vetla;
  Ref<GameObject> Player;
  Ref<GameObject> checkGround;

  void start() override;
  void fixedUpdate() override;
  Vec3 carriedVelocity() const { return velocity_; }

  static void reflect(Fields<FPSControllerNEW>& f);

 private:
  void landedDeadly();
  void padAndTiltLook(float dt);
  Transform* thisTransform_ = nullptr;
  Ref<CharacterController> character_;
  Vec3 velocity_;
};

}  // namespace vetla
