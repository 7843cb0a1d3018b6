/*
 * Plays footfall sounds and runs the head-bob clip while the player moves. InputController polls
 * the stick axes each frame and calls walk() or stopwalk(); walk() then also asks isWalking, which
 * FPSControllerNEW sets from the capsule's real speed. step() picks a random sound from the list
 * that walkGrus selects.
 */
#include "player/footsteps.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/random.h"

namespace vetla {

// Footsteps starts and stops the clip by this name and FPSControllerNEW sets its speed by it, each
// from its own day flags, so the two pairs must agree.
std::string_view headBobClip(bool day2, bool day3) {
  if (day2) return "HeadBobAnimation2";
  if (day3) return "HeadBobAnimation3";
  return "HeadBobAnimation";
}

void Footsteps::step() {
  if (!isWalking) return;
  const std::vector<AudioClip>& clips = walkGrus ? footstepGrus : footstepConcrete;
  if (clips.empty()) return;  // nothing to pick from: stay silent rather than fail
  auto* src = gameObject().getComponent<AudioSource>();
  if (!src) return;
  // Both bounds are inclusive, hence size minus 1: three clips give an index of 0 to 2.
  src->playOneShot(clips[static_cast<size_t>(Random::inclusive(0, static_cast<int>(clips.size()) - 1))],
                   1.0f);
}

void Footsteps::walk() {
  Animation* anim = headBob ? headBob->getComponent<Animation>() : nullptr;
  if (!anim) return;
  // The hurt animation has priority: until it ends, walk() neither starts nor stops the bob.
  if (anim->isPlaying("playerHurt")) return;
  if (isWalking)
    anim->play(headBobClip(day2, day3));
  else
    anim->stop(headBobClip(day2, day3));
}

void Footsteps::stopwalk() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->stop();
  if (Animation* anim = headBob ? headBob->getComponent<Animation>() : nullptr)
    anim->stop(headBobClip(day2, day3));
}

void Footsteps::reflect(Fields<Footsteps>& f) {
  f.field("footstepConcrete", &Footsteps::footstepConcrete);
  f.field("footstepGrus", &Footsteps::footstepGrus);
  f.field("isWalking", &Footsteps::isWalking);
  f.field("walkGrus", &Footsteps::walkGrus);
  f.field("headBob", &Footsteps::headBob);
  f.field("day2", &Footsteps::day2);
  f.field("day3", &Footsteps::day3);
  f.op("step", &Footsteps::step);
  f.op("walk", &Footsteps::walk);
  f.op("stopwalk", &Footsteps::stopwalk);
}

void InputController::update() {
  GameObject* holder = footstepScriptHolder.get();
  auto* steps = holder ? holder->getComponent<Footsteps>() : nullptr;
  if (!steps) return;
  if (Input::getAxis("Horizontal") != 0.0f || Input::getAxis("Vertical") != 0.0f)
    steps->walk();
  else
    steps->stopwalk();
}

void InputController::reflect(Fields<InputController>& f) {
  f.field("footstepScriptHolder", &InputController::footstepScriptHolder);
}

VETLA_REGISTER(Footsteps);
VETLA_REGISTER(InputController);

}  // namespace vetla
