// The pause menu in the house: open (time stops, the game's buttons go), close, and the way
// back to the main menu that the endings use too.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

// The pause button.
class clickOptionButtonIG : public Behaviour {
 public:
  Ref<GameObject> optionMenu, optionButton, joystick, crouchButton, bedButtons;
  Ref<GameObject> soundHolder;  // backgroundSound
  void update() override;
  static void reflect(Fields<clickOptionButtonIG>& f);
};

// The menu's close (resume) button; stores the look sensitivity.
class closeOptionMenuIG : public Behaviour {
 public:
  Ref<GameObject> optionMenu, optionButton, joystick, crouchButton, bedButtons;
  Ref<GameObject> soundHolder;
  Ref<GameObject> savedValue;  // the sensitivity slider
  void update() override;
  static void reflect(Fields<closeOptionMenuIG>& f);
};

// Back to the main menu, once.
class BackToMenu : public Behaviour {
 public:
  Ref<GameObject> savedValue, soundHolder;
  Ref<GameObject> gameController;  // FetchAds
  bool buttonClicked = false;
  void update() override;
  static void reflect(Fields<BackToMenu>& f);
};

// On the game controller: the shared way back to the main menu.
class FetchAds : public Behaviour {
 public:
  Ref<OverlayImage> blackScreen;
  Ref<GameObject> optionMenu;
  Ref<GameObject> vetla;
  void toMainMenu();
  void readyToMainMenu();
  static void reflect(Fields<FetchAds>& f);
};

// A second pause pair that hides a set of six objects while paused; it plays no sound.
class PressOptionButton : public Behaviour {
 public:
  Ref<GameObject> optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar,
      pianoCollider;
  void update() override;
  static void reflect(Fields<PressOptionButton>& f);
};

class CloseOptionButton : public Behaviour {
 public:
  Ref<GameObject> optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar,
      pianoCollider;
  void update() override;
  static void reflect(Fields<CloseOptionButton>& f);
};

// On the pause menu: while it is shown, the context buttons of the house (take, open, place, ...)
// are neither drawn nor pressed. Their controllers show and hide those buttons every frame, so
// the pause switches off their pictures and captions instead, and gives back exactly the ones
// it switched off.
class pauseCoversControls : public Behaviour {
 public:
  std::vector<Ref<GameObject>> controls;
  void onEnable() override;
  void onDisable() override;
  static void reflect(Fields<pauseCoversControls>& f);

 private:
  std::vector<Ref<OverlayImage>> images_;
  std::vector<Ref<TextLabel>> labels_;
};

// When its scene starts: normal time and full volume.
class backToMenu : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<backToMenu>&) {}
};

}  // namespace vetla
