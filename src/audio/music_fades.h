// Loops whose volume follows the game: the music that gives way to a hunt, the night sounds and
// the crickets.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class fadeMusic : public Behaviour {
 public:
  AudioClip Music, BookMusic;  // designer data the code never reads
  float volume = 0;
  bool fading = false;
  bool playMusic = false;
  bool musicOn = false;
  bool momHunting = false;
  bool stopFade = false;

  void start() override;
  void update() override;
  static void reflect(Fields<fadeMusic>& f);

 private:
  Ref<AudioSource> source_;
};

class FadeNightSound : public Behaviour {
 public:
  AudioClip nightSound;  // designer data the code never reads
  float volume = 0;
  bool fading = false;
  bool soundLow = false;
  bool soundHigh = false;
  bool gameStart = false;

  void start() override;
  void update() override;
  void fadeUp() { soundHigh = true; }
  void fadeDown() { soundLow = true; }
  void stopAudio();
  static void reflect(Fields<FadeNightSound>& f);

 private:
  Ref<AudioSource> source_;
};

class TriggerNightSoundHigh : public Behaviour {
 public:
  Ref<GameObject> nightSoundHolder;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TriggerNightSoundHigh>& f);
};

class TriggerNightSoundLow : public Behaviour {
 public:
  Ref<GameObject> nightSoundHolder;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TriggerNightSoundLow>& f);
};

// Seven seconds in, the crickets start to rise.
class fadecrickers : public Behaviour {
 public:
  float volume = 0;  // designer data the code never reads
  bool startFade = false;

  void start() override;
  void update() override;
  Sequence waitThenFade();
  static void reflect(Fields<fadecrickers>& f);

 private:
  Ref<AudioSource> source_;
};

}  // namespace vetla
