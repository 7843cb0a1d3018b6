/*
 * Moves the player's capsule once per physics step. The axes choose a row of the speed table,
 * which scales a unit direction; the carried velocity and gravity are added, and the capsule is
 * moved. The later steps work from the result of that move: the landing test and fall timer, the
 * pad look, then the walking and gravel flags handed to Footsteps. The speeds and playerCrouch are
 * shared state that playerCrawl overwrites, so a change of posture shows in the next step's table
 * lookup.
 */
#include "player/fps_controller.h"

#include "audio/sound_effects.h"
#include "daycycle/fall_helpers.h"
#include "daycycle/playerCaught.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "player/footsteps.h"

namespace vetla {

// The larger axis alone sets the speed; the smaller one only bends the direction the caller has
// already built. With h = 0.2, v = 0.5 and forwardSpeed 5 the factor is 5 * 0.5 = 2.5 and the
// head-bob 0.7, or 0.6 when crouched.
MoveSpeed moveSpeedFor(float h, float v, bool crouched, float forwardSpeed, float backwardSpeed,
                       float sidestepSpeed) {
  const float ah = std::fabs(h), av = std::fabs(v);
  auto bob = [crouched](float standing) { return crouched ? 0.6f : standing; };
  if (av > ah) {
    if (v > -0.3f && v < 0.4f) return {true, forwardSpeed * av, bob(0.6f)};
    if (v >= 0.4f && v < 0.8f) return {true, forwardSpeed * av, bob(0.7f)};
    if (v >= 0.8f && v < 1.5f) return {true, forwardSpeed * av, bob(1.0f)};
    if (v > -1.5f && v <= -0.3f) return {true, backwardSpeed * av, bob(0.6f)};
    // Reached when v lies 1.5 or more from 0: no band matches, so move stays unscaled.
    return {};
  }
  // The factor carries no sign, because left or right is already in move: h = -1 at sidestepSpeed
  // 5 gives 5.
  if (av < ah) return {true, sidestepSpeed * ah, bob(0.7f)};
  return {};  // exactly diagonal, or at rest
}

MoveSpeed keyMoveSpeedFor(float h, float v, bool crouched, float forwardSpeed, float backwardSpeed,
                          float sidestepSpeed) {
  // Only the speed is looked up as if one key were down. The caller built move from the real h and
  // v, so the player still travels diagonally.
  if (h != 0 && v != 0)
    return moveSpeedFor(0, v > 0 ? 1.0f : -1.0f, crouched, forwardSpeed, backwardSpeed, sidestepSpeed);
  return moveSpeedFor(h, v, crouched, forwardSpeed, backwardSpeed, sidestepSpeed);
}

// Fills the two references without which fixedUpdate returns at once. Without a "PlayerSpawn"
// object the player stays where the scene put him.
void FPSControllerNEW::start() {
  timeInAir = 0;
  thisTransform_ = &transform();
  character_ = gameObject().getComponent<CharacterController>();
  if (GameObject* spawn = find("PlayerSpawn")) transform().setPosition(spawn->transform().position());
}

void FPSControllerNEW::fixedUpdate() {
  CharacterController* character = character_.get();
  if (!character || !thisTransform_) return;
  const float dt = Time::deltaTime();
  const Vec3 gravity = Physics::gravity();

  const float v = Input::getAxis("Vertical");
  const float h = Input::getAxis("Horizontal");
  Vec3 move = thisTransform_->transformDirection({h, 0, v});
  // Upright: pitch, then roll, to 0; the yaw stays.
  Vec3 e = thisTransform_->eulerAngles();
  thisTransform_->setEulerAngles({0, e.y, 0});
  // The vertical part goes before normalising, so the horizontal direction has length 1 even if
  // the body was tilted when it was turned into world space. At rest the vector is zero and is
  // left so.
  move.y = 0;
  if (move.sqrLength() > 0) move = move.normalized();

  MoveSpeed s = Input::movementFromKeys()
                    ? keyMoveSpeedFor(h, v, playerCrouch, forwardSpeed, backwardSpeed, sidestepSpeed)
                    : moveSpeedFor(h, v, playerCrouch, forwardSpeed, backwardSpeed, sidestepSpeed);
  // An unscaled row leaves the clip at the speed an earlier step gave it.
  if (s.scaled) {
    move *= s.factor;
    if (GameObject* holder = headBobAnimHolder.get())
      if (auto* anim = holder->getComponent<Animation>()) anim->setSpeed(headBobClip(day2, day3), s.headBob);
  }

  if (character->isGrounded()) {
    // The legacy pads: a double tap jumps. Without a pad wired there is nothing to jump with.
    TouchPad* pad = rotateTouchPad ? rotateTouchPad.get() : moveTouchPad.get();
    if (pad) {
      // A jump uses up canJump and only a lifted finger gives it back, so holding the second tap
      // does not jump again.
      if (!pad->isFingerDown()) canJump = true;
      if (canJump && pad->tapCount() >= 2) {
        canJump = false;
        Vec3 cv = character->velocity();
        velocity_ = {cv.x, jumpSpeed, cv.z};
      }
    }
  } else {
    // Fall speed builds up in velocity_ from step to step, while steering weakens: a sideways 5
    // becomes 1.25 at the multiplier 0.25.
    velocity_.y += gravity.y * dt;
    move.x *= inAirMultiplier;
    move.z *= inAirMultiplier;
  }

  // Gravity once more on top of the carried velocity keeps the capsule pressed to the floor.
  character->move((move + velocity_ + gravity) * dt);

  playerFallingSound* wind = FallsoundHolder ? FallsoundHolder->getComponent<playerFallingSound>() : nullptr;
  // Asked again because the move above may have landed him or taken him off an edge; the answer
  // from before it served the jump and the air steering.
  if (character->isGrounded()) {
    PlayerIsGrounded = true;
    // Dropping the carried velocity here keeps the speed of one fall out of the next.
    velocity_ = Vec3::zero();
    if (wind) wind->playerFallingNot();
    // Time in the air counts only while fallTimerStarted is set, which this class only ever
    // clears. Without it a drop of any height passes as an ordinary landing.
    if (timeInAir > 0.5f) landedDeadly();
  } else {
    PlayerIsGrounded = false;
    if (fallTimerStarted) {
      timeInAir += dt;
      if (wind) wind->playerFalling();
    }
  }

  if (character->isGrounded()) padAndTiltLook(dt);

  Footsteps* steps = footstepScriptHolder ? footstepScriptHolder->getComponent<Footsteps>() : nullptr;
  if (steps) {
    Vec3 cv = character->velocity();
    // Taken from the capsule's own velocity and not from the axes, with the vertical part left out
    // so that a straight fall is not walking.
    steps->isWalking = Vec3(cv.x, 0, cv.z).length() > 0;
  }

  if (GameObject* probe = checkGround.get()) {
    RaycastHit hit;
    // A floor with neither tag, or no floor within 5 units, keeps the last answer.
    if (Physics::raycast(probe->transform().position(), Vec3::down(), hit, 5.0f, kAllLayers) && steps) {
      GameObject* floor = hit.gameObject();
      if (floor->compareTag("grus"))
        steps->walkGrus = true;
      else if (floor->compareTag("golv"))
        steps->walkGrus = false;
    }
  }
}

// Ends the fall. The timer and its flag are cleared first, so the next grounded step does not run
// this again. Each holder is optional and skips only its own effect.
void FPSControllerNEW::landedDeadly() {
  timeInAir = 0;
  fallTimerStarted = false;
  if (GameObject* bank = soundHolder.get())
    if (auto* sfx = bank->getComponent<soundEffects>()) sfx->playerLandSound();
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->playerFellToDeath();
  if (GameObject* body = Player.get())
    if (auto* caught = body->getComponent<playerCaught>()) caught->startSequence(caught->fallingDead());
  // Zero speeds make the factor 0 in every scaled row. playerCrawl's standPosture and crouch write
  // the speeds anew, so calling either gives him his walk back.
  forwardSpeed = backwardSpeed = sidestepSpeed = 0;
}

void FPSControllerNEW::padAndTiltLook(float dt) {
  // The pad and tilt look belong to the legacy pads: with none wired the look controller alone
  // turns the view (a phone lying still or a desktop would otherwise turn the player for ever).
  if (!rotateTouchPad && !moveTouchPad) return;
  float x = 0, y = 0;
  if (TouchPad* pad = rotateTouchPad.get()) {
    x = pad->position().x;
    y = pad->position().y;
  } else {
    // Tilt is read only when no rotate pad is wired, so a move pad alone still leads here.
    Vec3 a = Input::acceleration();
    if (a.z < 0 && a.x < 0) {
      // Between the two thresholds lies a dead zone. With 0.6 and 0.4, a tilt of 0.8 gives y = 0.2
      // / 0.4 = 0.5, 0.5 gives 0, and 0.1 gives -0.3 / 0.4 = -0.75.
      float t = std::fabs(a.x);
      if (t >= tiltPositiveYAxis)
        y = (t - tiltPositiveYAxis) / (1 - tiltPositiveYAxis);
      else if (t <= tiltNegativeYAxis)
        y = -(tiltNegativeYAxis - t) / tiltNegativeYAxis;
    }
    if (std::fabs(a.y) >= tiltXAxisMinimum) x = -(a.y - tiltXAxisMinimum) / (1 - tiltXAxisMinimum);
  }
  // Yaw turns the whole body about the world's up axis; pitch below goes to the camera pivot
  // alone, which keeps the capsule upright. At x = 0.5 and rotationSpeed.x = 50 he turns 25
  // degrees a second.
  if (x != 0)
    thisTransform_->setRotation(Quat::angleAxis(x * rotationSpeed.x * dt, Vec3::up()) *
                                thisTransform_->rotation());
  if (GameObject* pivot = cameraPivot.get())
    if (y != 0) pivot->transform().rotate({-y * rotationSpeed.y * dt, 0, 0});
}

// The private members are left out: start fills the two references and velocity_ is built up while
// playing.
void FPSControllerNEW::reflect(Fields<FPSControllerNEW>& f) {
  f.field("moveTouchPad", &FPSControllerNEW::moveTouchPad);
  f.field("rotateTouchPad", &FPSControllerNEW::rotateTouchPad);
  f.field("cameraPivot", &FPSControllerNEW::cameraPivot);
  f.field("forwardSpeed", &FPSControllerNEW::forwardSpeed);
  f.field("backwardSpeed", &FPSControllerNEW::backwardSpeed);
  f.field("sidestepSpeed", &FPSControllerNEW::sidestepSpeed);
  f.field("jumpSpeed", &FPSControllerNEW::jumpSpeed);
  f.field("inAirMultiplier", &FPSControllerNEW::inAirMultiplier);
  f.field("rotationSpeed", &FPSControllerNEW::rotationSpeed);
  f.field("tiltPositiveYAxis", &FPSControllerNEW::tiltPositiveYAxis);
  f.field("tiltNegativeYAxis", &FPSControllerNEW::tiltNegativeYAxis);
  f.field("tiltXAxisMinimum", &FPSControllerNEW::tiltXAxisMinimum);
  f.field("canJump", &FPSControllerNEW::canJump);
  f.field("footstepScriptHolder", &FPSControllerNEW::footstepScriptHolder);
  f.field("headBobAnimHolder", &FPSControllerNEW::headBobAnimHolder);
  f.field("day2", &FPSControllerNEW::day2);
  f.field("day3", &FPSControllerNEW::day3);
  f.field("playerCrouch", &FPSControllerNEW::playerCrouch);
  f.field("PlayerIsGrounded", &FPSControllerNEW::PlayerIsGrounded);
  f.field("fallTimerStarted", &FPSControllerNEW::fallTimerStarted);
  f.field("timeInAir", &FPSControllerNEW::timeInAir);
  f.field("soundHolder", &FPSControllerNEW::soundHolder);
  f.field("FallsoundHolder", &FPSControllerNEW::FallsoundHolder);
  f.field("vetla", &FPSControllerNEW::vetla);
  f.field("Player", &FPSControllerNEW::Player);
  f.field("checkGround", &FPSControllerNEW::checkGround);
}

VETLA_REGISTER(FPSControllerNEW);

}  // namespace vetla
