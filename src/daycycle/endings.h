// The escape ending ("EndScene") and the two sounds of the endings: the game-over blow in the
// house and the end music started by her walk in the ending.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/sequence.h"

namespace vetla {

// Plays one of two closing pictures, chosen by whether the teddy was ever laid in the cradle,
// then goes back to the menu.
class startEndScene : public Behaviour {
 public:
  float fadeBlackSpeed = 0.5f;
  Ref<OverlayImage> blackScreen;
  bool fog = false;                            // the fog is closing in
  Ref<GameObject> vetla1, vetla1Anim, vetla2;  // vetla1Anim: clip "VetlaMoveCamera"
  Ref<GameObject> cam1, cam2;
  Ref<GameObject> vetlaAnim;        // clip "idle"
  Ref<GameObject> soundEffects;     // shown to start its sound
  Ref<MeshRenderer> lumiraTexture;  // the ghost
  float fadeSpeed = 1;
  bool lumiraFade = false;

  void start() override;
  void update() override;
  virtual Sequence plainEnding();
  virtual Sequence teddyEnding();
  virtual Sequence Fade(float start, float end);
  virtual void readyToMainMenu();
  static void reflect(Fields<startEndScene>& f);

 private:
  Sequence fadeOutAndLeave();
};

// The game-over blow, heard at full volume where its holder stands.
class endSound : public Behaviour {
 public:
  AudioClip playerEnd;
  void startEndSound();
  static void reflect(Fields<endSound>& f);
};

// Starts the end music on its object's source; an animation event calls it.
class playEndMusic : public Behaviour {
 public:
  void play();
  static void reflect(Fields<playEndMusic>& f);
};

}  // namespace vetla
