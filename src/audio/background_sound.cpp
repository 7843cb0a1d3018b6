/*
 * Fades background loops through flags instead of setting volumes directly. A border volume
 * entered by the player calls crossFadeLoops(), which raises fadeDown on one loop and fadeUp on
 * the other. Each loop's own update() then moves its volume a little per frame and clears the flag
 * at the end of the range. The source is fetched in start(), and update() does nothing without it.
 */
#include "audio/background_sound.h"

#include "platform/physics.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

void backgroundSound::start() { source_ = gameObject().getComponent<AudioSource>(); }

void backgroundSound::update() {
  AudioSource* src = source_.get();
  if (!src) return;
  float dt = Time::deltaTime();
  if (fadeUp) {
    // At 0.3 per second, silence to 0.1 takes a third of a second.
    src->setVolume(src->volume() + 0.3f * dt);
    // The first step clamps a source that started louder.
    if (src->volume() > 0.1f) {
      fadeUp = false;
      src->setVolume(0.1f);
    }
  }
  if (fadeDown) {
    src->setVolume(src->volume() - 0.3f * dt);  // the source clamps at 0
    // Exact equality works because of that clamp: 0.003 less a step of 0.005 reads back as 0.
    if (src->volume() == 0.0f) fadeDown = false;
  }
  if (fadeUp && fadeDown) fadeDown = false;  // a fade up wins
}

void backgroundSound::buttonClick() {
  // Before start() has run source_ is empty, so the click looks the source up itself.
  if (AudioSource* src = source_.get())
    src->playOneShot(knappLjud, 1.0f);
  else if (auto* own = gameObject().getComponent<AudioSource>())
    own->playOneShot(knappLjud, 1.0f);
}

void backgroundSound::reflect(Fields<backgroundSound>& f) {
  f.field("fadeUp", &backgroundSound::fadeUp);
  f.field("fadeDown", &backgroundSound::fadeDown);
  f.field("knappLjud", &backgroundSound::knappLjud);
  f.op("buttonClick", &backgroundSound::buttonClick);
}

void crossFadeLoops(GameObject* down, GameObject* up) {
  // Either side may be null or lack a backgroundSound; the other still fades.
  if (down)
    if (auto* b = down->getComponent<backgroundSound>()) b->fadeDown = true;
  if (up)
    if (auto* b = up->getComponent<backgroundSound>()) b->fadeUp = true;
}

void fadeBGsounds::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::Player)) crossFadeLoops(Sound1.get(), Sound2.get());
}

void fadeBGsounds::reflect(Fields<fadeBGsounds>& f) {
  f.field("Sound1", &fadeBGsounds::Sound1);
  f.field("Sound2", &fadeBGsounds::Sound2);
}

void fadeBGsoundsBR::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  crossFadeLoops(Sound1.get(), Sound2.get());
  if (GameObject* t = landSoundTrigger.get()) t->setActive(true);
}

void fadeBGsoundsBR::reflect(Fields<fadeBGsoundsBR>& f) {
  f.field("Sound1", &fadeBGsoundsBR::Sound1);
  f.field("Sound2", &fadeBGsoundsBR::Sound2);
  f.field("landSoundTrigger", &fadeBGsoundsBR::landSoundTrigger);
}

VETLA_REGISTER(backgroundSound);
VETLA_REGISTER(fadeBGsounds);
VETLA_REGISTER(fadeBGsoundsBR);

}  // namespace vetla
