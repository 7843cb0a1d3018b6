// The pause menu in the house: open (time stops, the game's buttons go), close, and the way
// back to the main menu that the endings use too.
#pragma once

#include "platform/behaviour.h"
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

// When its scene starts: normal time and full volume.
class backToMenu : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<backToMenu>&) {}
};

}  // namespace vetla
