// Background loops that fade as the player moves between the house, the cellar and outside.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// A loop with its own source; others raise `fadeUp` / `fadeDown`. It never plays above 0.1.
class backgroundSound : public Behaviour {
 public:
  bool fadeUp = false;
  bool fadeDown = false;
  AudioClip knappLjud;

  void start() override;
  void update() override;
  void buttonClick();
  static void reflect(Fields<backgroundSound>& f);

 private:
  Ref<AudioSource> source_;
};

// At an area border: the loop of the area left fades down, the one entered fades up.
class fadeBGsounds : public Behaviour {
 public:
  Ref<GameObject> Sound1;
  Ref<GameObject> Sound2;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<fadeBGsounds>& f);
};

// The same at the bottom of the fall zone, which also arms the landing sound's volume.
class fadeBGsoundsBR : public Behaviour {
 public:
  Ref<GameObject> Sound1;
  Ref<GameObject> Sound2;
  Ref<GameObject> landSoundTrigger;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<fadeBGsoundsBR>& f);
};

// Shared by both border volumes.
void crossFadeLoops(GameObject* down, GameObject* up);

}  // namespace vetla
