/*
 * Moves the AudioSource's own volume a little each frame, scaled by the frame time so that the
 * speed doesn't depend on the frame rate. A capture goes before startFade, which otherwise chooses
 * between rising and falling.
 */
#include "mechanisms/fadeUpDownTeddyMusic.h"

#include "platform/audio.h"
#include "platform/time.h"

namespace vetla {

void fadeUpDownTeddyMusic::update() {
  auto* src = gameObject().getComponent<AudioSource>();
  if (!src) return;
  const float dt = Time::deltaTime();
  if (playerCaught) {
    musicOn = startMusic = false;
    src->setVolume(src->volume() - kCaughtRate * dt);
    if (src->volume() == 0) {
      // Dropping startFade as well keeps the music from swelling again on the next frame, once
      // playerCaught is cleared.
      startFade = false;
      src->setVolume(0);
      src->stop();
      playerCaught = false;
    }
  } else if (startFade) {
    // An interrupted fade-out rises again from where it was.
    if (!musicOn) {
      // From silence, reaching 0.7 at 0.2 a second takes 3.5 seconds; the fall from there takes 7,
      // or 14 when caught.
      src->setVolume(src->volume() + kUpRate * dt);
      if (src->volume() >= kFull) {
        musicOn = true;
        src->setVolume(kFull);
      }
    }
    if (!startMusic) {
      startMusic = true;
      src->play();
    }
  } else {
    musicOn = startMusic = false;
    src->setVolume(src->volume() - kDownRate * dt);
    if (src->volume() == 0) {
      startFade = false;
      src->setVolume(0);
      src->stop();
    }
  }
}

void fadeUpDownTeddyMusic::reflect(Fields<fadeUpDownTeddyMusic>& f) {
  f.field("playerCaught", &fadeUpDownTeddyMusic::playerCaught);
  f.field("startFade", &fadeUpDownTeddyMusic::startFade);
  f.field("musicOn", &fadeUpDownTeddyMusic::musicOn);
  f.field("startMusic", &fadeUpDownTeddyMusic::startMusic);
  f.field("stopMusic", &fadeUpDownTeddyMusic::stopMusic);
  f.field("volume", &fadeUpDownTeddyMusic::volume);
}
VETLA_REGISTER(fadeUpDownTeddyMusic);
}  // namespace vetla
