// The menu's sounds: button clicks, the menu music and its on/off switch.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// Clicks in the menu; also puts time, pause and volume back to normal when the menu starts.
class soundEffectsMenu : public Behaviour {
 public:
  AudioClip knappLjud;
  void start() override;
  void buttonClick();
  static void reflect(Fields<soundEffectsMenu>& f);
};

// On the menu music's source: plays it unless the player switched music off ("musikOnOff" 1).
class stopMusik : public Behaviour {
 public:
  bool musicOnOff = true;
  void start() override;
  void turnOn();
  void turnOff();
  static void reflect(Fields<stopMusik>& f);
};

class PlayMusic : public Behaviour {
 public:
  AudioClip screenSound;
  float volume = 0;  // designer data the code never reads
  bool fading = false;
  void start() override;
  void fadeUp();
  void fadeDown();
  void stopAudio();
  static void reflect(Fields<PlayMusic>& f);
};

}  // namespace vetla
