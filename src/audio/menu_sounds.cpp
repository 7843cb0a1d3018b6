/*
 * Restores global time and audio state for the menu, and plays its clicks and music through the
 * source on each object. The music choice lives in the settings, where turnOn and turnOff write it
 * and start reads it back. Sources are looked up on each call, and an object without one stays
 * silent.
 */
#include "audio/menu_sounds.h"

#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

void soundEffectsMenu::start() {
  // These three are global, so a pause or mute left over from elsewhere would otherwise carry into
  // the menu.
  Time::setTimeScale(1);
  Audio::setPaused(false);
  Audio::setMasterVolume(1);
}

void soundEffectsMenu::buttonClick() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->playOneShot(knappLjud, 1.0f);
}

void soundEffectsMenu::reflect(Fields<soundEffectsMenu>& f) {
  f.field("knappLjud", &soundEffectsMenu::knappLjud);
  f.op("buttonClick", &soundEffectsMenu::buttonClick);
}

void stopMusik::start() {
  auto* src = gameObject().getComponent<AudioSource>();
  if (!src) return;
  // The stored value runs opposite to the flag: 0 means music on, 1 means off. The musicOnOff
  // field has no say here.
  if (Settings::getInt(keys::musikOnOff) == 0)
    src->play();
  else
    src->stop();
}

void stopMusik::turnOn() {
  musicOnOff = true;
  Settings::setInt(keys::musikOnOff, 0);
  if (auto* src = gameObject().getComponent<AudioSource>()) src->play();
}

void stopMusik::turnOff() {
  musicOnOff = false;
  Settings::setInt(keys::musikOnOff, 1);
  if (auto* src = gameObject().getComponent<AudioSource>()) src->stop();
}

void stopMusik::reflect(Fields<stopMusik>& f) {
  f.field("musicOnOff", &stopMusik::musicOnOff);
  f.op("turnOn", &stopMusik::turnOn);
  f.op("turnOff", &stopMusik::turnOff);
}

void PlayMusic::start() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->play();
}

void PlayMusic::fadeUp() {
  // One call moves the volume by one frame's share, so a fade needs a call every frame; 0 to 0.5
  // then takes 2.5 seconds.
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->setVolume(src->volume() + 0.2f * Time::deltaTime());
}

void PlayMusic::fadeDown() {
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->setVolume(src->volume() - 0.2f * Time::deltaTime());
}

void PlayMusic::stopAudio() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->stop();
}

void PlayMusic::reflect(Fields<PlayMusic>& f) {
  f.field("screenSound", &PlayMusic::screenSound);
  f.field("volume", &PlayMusic::volume);
  f.field("fading", &PlayMusic::fading);
  f.op("fadeUp", &PlayMusic::fadeUp);
  f.op("fadeDown", &PlayMusic::fadeDown);
  f.op("stopAudio", &PlayMusic::stopAudio);
}

VETLA_REGISTER(soundEffectsMenu);
VETLA_REGISTER(stopMusik);
VETLA_REGISTER(PlayMusic);

}  // namespace vetla
