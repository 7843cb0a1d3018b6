/*
 * Moves the volume of looping sounds frame by frame, steered by flags. The music fades out and
 * stops while momHunting is set and, once faded out, returns when it clears. The night sound
 * shifts between 0.15 and 0.4 as the player enters its two kinds of trigger, and the crickets rise
 * after a delay. Each of the three fetches its source in start() and leaves the volume alone while
 * that is missing.
 */
#include "audio/music_fades.h"

#include "platform/physics.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

void fadeMusic::start() { source_ = gameObject().getComponent<AudioSource>(); }

void fadeMusic::update() {
  AudioSource* src = source_.get();
  if (!src) return;
  float dt = Time::deltaTime();
  // musicOn remembers what the source was last told, so play() and stop() are called on a change
  // of playMusic, not on every frame.
  if (playMusic && !musicOn) {
    musicOn = true;
    src->play();
  } else if (!playMusic && musicOn) {
    musicOn = false;
    src->stop();
  }
  // stopFade marks a finished fade out: it ends this block and lets the one below bring the music
  // back after the hunt. At 0.2 per second, a volume of 0.3 is gone in 1.5 s.
  if (momHunting && !stopFade) {
    src->setVolume(src->volume() - 0.2f * dt);
    if (src->volume() <= 0.0f) {
      stopFade = true;
      src->setVolume(0);
      playMusic = false;  // the loop stops on the next frame
    }
  }
  if (!momHunting && stopFade) {
    // Acted on by the check above in the next frame, so the loop restarts near silence and then
    // rises to 0.3.
    playMusic = true;
    src->setVolume(src->volume() + 0.2f * dt);
    if (src->volume() > 0.3f) {
      stopFade = false;
      src->setVolume(0.3f);
    }
  }
}

void fadeMusic::reflect(Fields<fadeMusic>& f) {
  f.field("Music", &fadeMusic::Music);
  f.field("BookMusic", &fadeMusic::BookMusic);
  f.field("volume", &fadeMusic::volume);
  f.field("fading", &fadeMusic::fading);
  f.field("playMusic", &fadeMusic::playMusic);
  f.field("musicOn", &fadeMusic::musicOn);
  f.field("momHunting", &fadeMusic::momHunting);
  f.field("stopFade", &fadeMusic::stopFade);
}

void FadeNightSound::start() {
  source_ = gameObject().getComponent<AudioSource>();
  // Starts a slow rise whatever value the field had: 0.05 per second takes 8 s from silence to
  // 0.4.
  gameStart = true;
}

void FadeNightSound::update() {
  AudioSource* src = source_.get();
  if (!src) return;
  float dt = Time::deltaTime();
  if (soundHigh && src->volume() < 0.4f) {
    src->setVolume(src->volume() + 0.4f * dt);
    if (src->volume() > 0.4f) {
      soundHigh = false;
      src->setVolume(0.4f);
    }
  }
  // From 0.4 down to 0.15 takes 0.625 s; the step that passes the limit sets it exactly and drops
  // the flag.
  if (soundLow && src->volume() <= 0.4f) {
    src->setVolume(src->volume() - 0.4f * dt);
    if (src->volume() < 0.15f) {
      soundLow = false;
      src->setVolume(0.15f);
    }
  }
  if (soundLow)
    soundHigh = false;  // a fade down wins
  else if (soundHigh)
    soundLow = false;
  if (gameStart) {
    src->setVolume(src->volume() + 0.05f * dt);
    if (src->volume() >= 0.4f) {
      gameStart = false;
      src->setVolume(0.4f);
    }
  }
}

void FadeNightSound::stopAudio() {
  if (AudioSource* src = source_.get()) src->stop();
}

void FadeNightSound::reflect(Fields<FadeNightSound>& f) {
  f.field("nightSound", &FadeNightSound::nightSound);
  f.field("volume", &FadeNightSound::volume);
  f.field("fading", &FadeNightSound::fading);
  f.field("soundLow", &FadeNightSound::soundLow);
  f.field("soundHigh", &FadeNightSound::soundHigh);
  f.field("gameStart", &FadeNightSound::gameStart);
  f.op("fadeUp", &FadeNightSound::fadeUp);
  f.op("fadeDown", &FadeNightSound::fadeDown);
  f.op("stopAudio", &FadeNightSound::stopAudio);
}

namespace {
// Null when the holder is unset, gone or has no FadeNightSound; both triggers then do nothing.
FadeNightSound* nightSoundOf(const Ref<GameObject>& holder) {
  GameObject* o = holder.get();
  return o ? o->getComponent<FadeNightSound>() : nullptr;
}
}  // namespace

void TriggerNightSoundHigh::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (FadeNightSound* n = nightSoundOf(nightSoundHolder)) n->fadeUp();
}

void TriggerNightSoundHigh::reflect(Fields<TriggerNightSoundHigh>& f) {
  f.field("nightSoundHolder", &TriggerNightSoundHigh::nightSoundHolder);
}

void TriggerNightSoundLow::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (FadeNightSound* n = nightSoundOf(nightSoundHolder)) n->fadeDown();
}

void TriggerNightSoundLow::reflect(Fields<TriggerNightSoundLow>& f) {
  f.field("nightSoundHolder", &TriggerNightSoundLow::nightSoundHolder);
}

void fadecrickers::start() {
  source_ = gameObject().getComponent<AudioSource>();
  startSequence(waitThenFade());
}

Sequence fadecrickers::waitThenFade() {
  co_await wait(7.0f);
  startFade = true;
}

void fadecrickers::update() {
  AudioSource* src = source_.get();
  // startFade stays set, so the volume climbs for 5 s from silence and then rests at the cap.
  if (startFade && src) src->setVolume(src->volume() + 0.2f * Time::deltaTime());  // capped at 1
}

void fadecrickers::reflect(Fields<fadecrickers>& f) {
  f.field("volume", &fadecrickers::volume);
  f.field("startFade", &fadecrickers::startFade);
}

VETLA_REGISTER(fadeMusic);
VETLA_REGISTER(FadeNightSound);
VETLA_REGISTER(TriggerNightSoundHigh);
VETLA_REGISTER(TriggerNightSoundLow);
VETLA_REGISTER(fadecrickers);

}  // namespace vetla
