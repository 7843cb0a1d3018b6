// The house's small set pieces: the car bumper that drops when touched, the sauna bar knocked off
// by the door swinging out, the workshop generator's start-up and run, the scare record's sound
// and the push that throws a new body away from the player.
#pragma once
#include <string>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
namespace vetla {

// On the bumper's body; its volume in front of it is a child, so the player entering it counts.
class carbumberTrigger : public Behaviour {
 public:
  static constexpr float kGoneSeconds = 30.0f;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<carbumberTrigger>& f);

 private:
  bool dropped_ = false;
};

// On the sauna bar's volume (a child of the bar's body).
class bomDestroyTrigger : public Behaviour {
 public:
  AudioClip taBortPlanka;
  bool soundPlaying = false;
  Ref<GameObject> vetla;
  static constexpr float kGoneSeconds = 10.0f;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<bomDestroyTrigger>& f);
};

// Called by the generator's start-up clip: the start-up sound, then the running loop.
class generatorSound : public Behaviour {
 public:
  AudioClip generatorStart, generatorRun;
  static constexpr float kStartSeconds = 2.0f;
  virtual Sequence startGen();
  void runGen();
  static void reflect(Fields<generatorSound>& f);
};

// Called by the record's clip: one scare sound at full volume.
class playSkiva : public Behaviour {
 public:
  AudioClip scarySound;
  void SkivLjud();
  static void reflect(Fields<playSkiva>& f);
};

// Once, when its body is made: pushed away from the player.
class adForceToBody : public Behaviour {
 public:
  Ref<GameObject> player;  // "Player", found at start
  static constexpr float kForce = 500.0f;
  void start() override;
  static void reflect(Fields<adForceToBody>& f);
};

// A volume that plays a clip on another object when the player first walks into it (the house
// uses it to set the scare record turning).
class playClipTrigger : public Behaviour {
 public:
  Ref<GameObject> target;  // carries the Animation
  std::string clip;
  bool once = true;
  bool played = false;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<playClipTrigger>& f);
};

}  // namespace vetla
