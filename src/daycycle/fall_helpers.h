// The deadly drop (the old well pit behind the house): the volume that arms the player's fall
// timer, the landing sound at the bottom, and the wind heard while falling.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class stratFallTimer : public Behaviour {
 public:
  Ref<GameObject> player;
  Ref<GameObject> Sound1;  // loop faded down
  Ref<GameObject> Sound2;  // loop faded up

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<stratFallTimer>& f);
};

class playerLandBR : public Behaviour {
 public:
  Ref<GameObject> soundHolder;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<playerLandBR>& f);
};

class playerFallingSound : public Behaviour {
 public:
  AudioClip fallWindSound;
  bool soundPlaying = false;
  bool fadingSound = false;

  void playerFalling();
  void playerFallingNot();
  void update() override;
  static void reflect(Fields<playerFallingSound>& f);
};

}  // namespace vetla
