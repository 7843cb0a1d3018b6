/*
 * Takes control away from the player when he is caught or falls to his death, then starts the day
 * end. For a capture, takenByVetla sets two flags; update then zooms the camera and starts a
 * faceVetla sequence per frame, so many of them overlap until one reaches startEndDay and clears
 * the flag. A deadly fall runs fallingDead as a sequence of its own. Both roads share freezePlayer
 * and startEndDay.
 */
#include "daycycle/playerCaught.h"

#include "audio/sound_effects.h"
#include "daycycle/endDay.h"
#include "daycycle/vetlaRestart.h"
#include "enemies/EnemyAIVetla.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "mechanisms/playerInBeartrap.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"
#include "player/player_crawl.h"

namespace vetla {

namespace {
void hide(const Ref<GameObject>& o) {
  if (o) o->setActive(false);
}
template <class T>
T* on(const Ref<GameObject>& o) {
  // Null for an unset reference as well as a missing component, which lets each step below be
  // skipped on its own.
  return o ? o->getComponent<T>() : nullptr;
}
Camera* cameraOf(const Ref<GameObject>& o) { return on<Camera>(o); }
}  // namespace

EnemyAIVetla* playerCaught::enemy() const { return noise::enemyOf(vetla.get()); }

void playerCaught::start() {
  // If no such camera is found, the references already held stay as they are.
  if (GameObject* cam = find("Main Camera")) {
    playerStop = cam;
    playerStopscript = cam->getComponent<lookController>();
  }
}

void playerCaught::takenByVetla() {
  startFOV = true;
  vetlaTakePlayer = true;
}

void playerCaught::update() {
  // Reported on every frame in which the player's body is active, not just when he leaves a hiding
  // place.
  if (player && player->activeInHierarchy()) {
    if (EnemyAIVetla* her = enemy()) her->playerOutOfHidingPlaces();
  }
  // One new turn per frame while she holds him; the day end's guard lets one through.
  if (vetlaTakePlayer) startSequence(faceVetla());
  if (startFOV) {
    if (Camera* cam = cameraOf(playerStop)) {
      // Tested before the step, so the last step may land slightly under 30. From 60 at 100
      // degrees a second the zoom takes about 0.3 s.
      if (cam->fieldOfView <= 30) {
        stopFOV = true;
        startFOV = false;
      }
      if (!stopFOV) cam->fieldOfView -= 100.0f * Time::deltaTime();
    }
  }
}

void playerCaught::turnTowardHer() {
  if (!playerEye || !vetlaEye) return;
  Transform& eye = playerEye->transform();
  Vec3 wanted = vetlaEye->transform().position() - eye.position();
  // With the two eyes at almost the same point there is no direction to turn to.
  if (wanted.length() < 1e-4f) return;
  // Turns by at most speed * dt: at 2 radians a second and 60 frames a second that is about 0.033
  // radians, or 1.9 degrees, per call.
  Vec3 fwd = rotateTowards(eye.forward(), wanted, speed * Time::deltaTime());
  eye.setRotation(Quat::lookRotation(fwd));
}

void playerCaught::freezePlayer() {
  if (auto* steps = on<Footsteps>(footstepScriptHolder)) steps->stopwalk();
  if (auto* fps = on<FPSControllerNEW>(player))
    fps->forwardSpeed = fps->backwardSpeed = fps->sidestepSpeed = 0;
}

void playerCaught::startEndDay() {
  // Cleared first, so update starts no more turns once the day end is under way. Sequences already
  // waiting still arrive here later.
  vetlaTakePlayer = false;
  if (auto* end = on<endDay>(gameController)) startSequence(end->EndDay());
}

// Each run turns the view by one step, so the smooth turn comes from update starting a run per
// frame. Everything before the first wait is therefore repeated and must bear repetition: hiding
// what is hidden or zeroing a zero speed changes nothing.
Sequence playerCaught::faceVetla() {
  turnTowardHer();
  freezePlayer();
  for (auto* o : {&joystick, &swipe, &duckaKnapp, &optionButton}) hide(*o);
  if (playerStopscript) playerStopscript->setEnabled(false);
  hide(trapButton);
  if (removeBar) removeBar->setFillAmount(0);
  hide(trapBar);
  for (auto* o : {&bedButton1, &bedButton2, &bedButton3, &CoffinButton1, &CoffinButton2, &CarButton})
    hide(*o);
  if (auto* doors = on<openDoors>(dooropener)) doors->playerTaken = true;
  if (auto* hand = on<pickUp>(seeHolder)) hand->playerTaken = hand->dropObject = true;
  // The sound would not bear that repetition, so the flag lets the first run through and holds
  // back the others.
  if (!soundPlaying) {
    soundPlaying = true;
    if (auto* bank = on<soundEffects>(soundHolder)) bank->playerCaught();
  }
  EnemyAIVetla* her = enemy();
  // The last capture takes 0.8 + 0.2 = 1 s to reach the day end, any other 0.2 s. The extra time
  // leaves room for the zoom before the death clip.
  if (her && her->playerCaughtLastTime) {
    co_await wait(0.8f);
    // Undoes the zoom so that the clip plays at the normal width of view.
    if (Camera* cam = cameraOf(playerStop)) cam->fieldOfView = 60;
    if (auto* anim = on<Animation>(MainCam)) {
      anim->setSpeed("PlayerDie", 1);
      anim->crossFade("PlayerDie");
    }
    co_await wait(0.2f);
  } else {
    co_await wait(0.2f);
  }
  startEndDay();
}

Sequence playerCaught::fallingDead() {
  // Standing up restores the walking speeds, so it comes before they are zeroed: a dead body
  // must not walk on through the fade.
  if (auto* crawl = on<playerCrawl>(playerHukaKnapp)) crawl->standUp();
  // Unlike faceVetla, this sequence is not restarted by update, so the speeds are zeroed here
  // once.
  freezePlayer();
  if (auto* flash = on<playerInBeartrap>(gameController)) flash->playerHit();
  for (auto* o : {&joystick, &swipe, &duckaKnapp, &optionButton}) hide(*o);
  if (playerStopscript) playerStopscript->setEnabled(false);
  hide(trapButton);
  if (removeBar) removeBar->setFillAmount(0);
  hide(trapBar);
  for (auto* o : {&bedButton1, &bedButton2, &bedButton3}) hide(*o);
  if (auto* doors = on<openDoors>(dooropener)) doors->playerTaken = true;
  if (auto* hand = on<pickUp>(seeHolder)) hand->playerTaken = hand->dropObject = true;
  if (auto* anim = on<Animation>(MainCam)) {
    anim->setSpeed("PlayerDie", 1);
    anim->crossFade("PlayerDie");
  }
  // The restart is told of the fall only when ragdollSpawn is set on her; otherwise playerFallDead
  // keeps its value.
  if (EnemyAIVetla* her = enemy(); her && her->ragdollSpawn)
    if (auto* restart = on<vetlaRestart>(gameController)) restart->playerFallDead = true;
  co_await wait(0.2f);
  startEndDay();
}

// faceVetla and fallingDead can be started by name; takenByVetla is not listed and has to be
// called from C++.
void playerCaught::reflect(Fields<playerCaught>& f) {
  f.field("vetlaTakePlayer", &playerCaught::vetlaTakePlayer);
  f.field("vetla", &playerCaught::vetla);
  f.field("vetlaEye", &playerCaught::vetlaEye);
  f.field("playerEye", &playerCaught::playerEye);
  f.field("speed", &playerCaught::speed);
  f.field("joystick", &playerCaught::joystick);
  f.field("swipe", &playerCaught::swipe);
  f.field("duckaKnapp", &playerCaught::duckaKnapp);
  f.field("optionButton", &playerCaught::optionButton);
  f.field("playerHukaKnapp", &playerCaught::playerHukaKnapp);
  f.field("footstepScriptHolder", &playerCaught::footstepScriptHolder);
  f.field("player", &playerCaught::player);
  f.field("dooropener", &playerCaught::dooropener);
  f.field("seeHolder", &playerCaught::seeHolder);
  f.field("removeBar", &playerCaught::removeBar);
  f.field("trapButton", &playerCaught::trapButton);
  f.field("trapBar", &playerCaught::trapBar);
  f.field("playerStop", &playerCaught::playerStop);
  f.field("playerStopscript", &playerCaught::playerStopscript);
  f.field("MainCam", &playerCaught::MainCam);
  f.field("startFOV", &playerCaught::startFOV);
  f.field("stopFOV", &playerCaught::stopFOV);
  f.field("soundHolder", &playerCaught::soundHolder);
  f.field("soundPlaying", &playerCaught::soundPlaying);
  f.field("gameController", &playerCaught::gameController);
  f.field("bedButton1", &playerCaught::bedButton1);
  f.field("bedButton2", &playerCaught::bedButton2);
  f.field("bedButton3", &playerCaught::bedButton3);
  f.field("CoffinButton1", &playerCaught::CoffinButton1);
  f.field("CoffinButton2", &playerCaught::CoffinButton2);
  f.field("CarButton", &playerCaught::CarButton);
  f.op("faceVetla", &playerCaught::faceVetla);
  f.op("fallingDead", &playerCaught::fallingDead);
}

VETLA_REGISTER(playerCaught);

}  // namespace vetla
