/*
 * Handles the sounds and the timer flag around a long fall. One trigger volume marks the player's
 * controller and cross-fades two loops, and another plays the landing sound and then switches
 * itself off. The wind is driven by two flags: playerFalling and playerFallingNot set them, and
 * update turns them into volume changes frame by frame.
 */
#include "daycycle/fall_helpers.h"

#include "audio/background_sound.h"
#include "audio/sound_effects.h"
#include "platform/physics.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/fps_controller.h"

namespace vetla {

void stratFallTimer::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (GameObject* body = player.get())
    if (auto* fps = body->getComponent<FPSControllerNEW>()) fps->fallTimerStarted = true;
  // Runs even if the controller was not found, so the loops change over regardless.
  crossFadeLoops(Sound1.get(), Sound2.get());
}

void stratFallTimer::reflect(Fields<stratFallTimer>& f) {
  f.field("player", &stratFallTimer::player);
  f.field("Sound1", &stratFallTimer::Sound1);
  f.field("Sound2", &stratFallTimer::Sound2);
}

void playerLandBR::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (GameObject* bank = soundHolder.get())
    if (auto* sfx = bank->getComponent<soundEffects>()) sfx->playerLandBRSound();
  // Switching itself off keeps the landing sound to one play until something activates the object
  // again.
  gameObject().setActive(false);
}

void playerLandBR::reflect(Fields<playerLandBR>& f) { f.field("soundHolder", &playerLandBR::soundHolder); }

void playerFallingSound::playerFalling() {
  // Repeated calls during one fall must not restart the clip; playerFallingNot has to come before
  // a new start.
  if (soundPlaying) return;
  if (auto* src = gameObject().getComponent<AudioSource>()) {
    src->clip = fallWindSound;
    src->play();
  }
  soundPlaying = true;
  fadingSound = true;
}

// The source is not stopped here: update lowers its volume by 2 a second, so full volume is gone
// in 0.5 s.
void playerFallingSound::playerFallingNot() { soundPlaying = false; }

void playerFallingSound::update() {
  auto* src = gameObject().getComponent<AudioSource>();
  if (!src) return;
  const float dt = Time::deltaTime();
  if (!soundPlaying) src->setVolume(src->volume() - 2.0f * dt);
  // fadingSound means the wind is still rising: from 0 to 1 at 2.2 a second takes about 0.45 s,
  // then the volume is left alone.
  if (soundPlaying && fadingSound) {
    src->setVolume(src->volume() + 2.2f * dt);
    if (src->volume() >= 1.0f) fadingSound = false;
  }
}

void playerFallingSound::reflect(Fields<playerFallingSound>& f) {
  f.field("fallWindSound", &playerFallingSound::fallWindSound);
  f.field("soundPlaying", &playerFallingSound::soundPlaying);
  f.field("fadingSound", &playerFallingSound::fadingSound);
  f.op("playerFalling", &playerFallingSound::playerFalling);
  f.op("playerFallingNot", &playerFallingSound::playerFallingNot);
}

VETLA_REGISTER(stratFallTimer);
VETLA_REGISTER(playerLandBR);
VETLA_REGISTER(playerFallingSound);

}  // namespace vetla
