// The main menu's buttons and option switches. Each button is its own behaviour on its own
// screen image; there is no central menu controller.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/difficulty.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

// On the menu's sound holder: the two one-shots heard as 3D sounds at the holder.
class ButtonClicks : public Behaviour {
 public:
  AudioClip buttonclick;
  AudioClip bearTrap;
  void clickButton();
  void beartrap();
  static void reflect(Fields<ButtonClicks>& f);
};

// A button that watches only the first touch: pressed while it lies inside, cancelled when it
// slides out, acting once every finger has lifted after a press.
class ReleaseButton : public Behaviour {
 public:
  Ref<GameObject> ljudHolder;  // ButtonClicks
  bool buttonPressed = false;
  bool buttonsounds = false;

  void update() override;
  virtual void act() = 0;

  static constexpr float kRestX = -0.28f;
  static constexpr float kPressedX = -0.25f;

 protected:
  virtual float localY() const = 0;
  // Quit and More games may click again on the next press; Play and Options stay silent
  // until a touch outside them clears the flag.
  virtual bool clearsSoundOnRelease() const { return false; }
  void place(float x);

  template <class T>
  static void reflectRelease(Fields<T>& f) {
    f.template field<Ref<GameObject>>("ljudHolder", &T::ljudHolder);
    f.template field<bool>("buttonPressed", &T::buttonPressed);
    f.template field<bool>("buttonsounds", &T::buttonsounds);
  }
};

class ClickPlayButton : public ReleaseButton {
 public:
  Ref<GameObject> LoadingScreen, allButtons, background, Optionbackground;
  void act() override;
  static void reflect(Fields<ClickPlayButton>& f);

 protected:
  float localY() const override { return 0.15f; }
};

class ClickOptionButton : public ReleaseButton {
 public:
  Ref<GameObject> OptionsMenu, MenuButtons;
  void act() override;
  static void reflect(Fields<ClickOptionButton>& f);

 protected:
  float localY() const override { return -0.04f; }
};

class clickQuitButton : public ReleaseButton {
 public:
  void act() override;
  static void reflect(Fields<clickQuitButton>& f);

 protected:
  float localY() const override { return 0.0f; }
  bool clearsSoundOnRelease() const override { return true; }
};

class ClickMoregamesButton : public ReleaseButton {
 public:
  std::string url;  // the maker's store page
  void act() override;
  static void reflect(Fields<ClickMoregamesButton>& f);

 protected:
  float localY() const override { return -0.17f; }
  bool clearsSoundOnRelease() const override { return true; }
};

// Continue on the difficulty screen: into the house behind the loading screen, with the
// interstitial shown and the next one asked for, and the banner gone.
class ClickContinueButton : public Behaviour {
 public:
  Ref<GameObject> LoadingScreen, ljudHolder, button;
  void update() override;
  static void reflect(Fields<ClickContinueButton>& f);

 private:
  Sequence load();
  bool loading_ = false;
};

// The second Continue path: only the loading screen; what then loads is scene data.
class ClickContinueButton2 : public Behaviour {
 public:
  Ref<GameObject> LoadingScreen, allButtons, ljudHolder;
  void update() override;
  static void reflect(Fields<ClickContinueButton2>& f);
};

class ClickCloseButton : public Behaviour {
 public:
  Ref<GameObject> OptionsMenu, MenuButtons, ljudHolder;
  void update() override;
  static void reflect(Fields<ClickCloseButton>& f);
};

class ClickBackButton : public Behaviour {
 public:
  Ref<GameObject> Menu, difficultyMenu, ljudHolder;  // ljudHolder: soundEffectsMenu
  void update() override;
  static void reflect(Fields<ClickBackButton>& f);
};

class pressHelpButton : public Behaviour {
 public:
  Ref<GameObject> HelpMenu, playButton, quitButton, helpButton, ljudHolder;
  void update() override;
  static void reflect(Fields<pressHelpButton>& f);
};

class pressBackButtonHelpmenu : public Behaviour {
 public:
  Ref<GameObject> HelpMenu, playButton, quitButton, helpButton, ljudHolder;
  void update() override;
  static void reflect(Fields<pressBackButtonHelpmenu>& f);
};

// The help page's ×: closes it and replays the play button's fade.
class PressCloseButton : public Behaviour {
 public:
  Ref<GameObject> HelpMenu, playButton, quitButton, helpButton, moreGamesButton, ljudHolder;
  void update() override;
  static void reflect(Fields<PressCloseButton>& f);
};

class QuitApp : public Behaviour {
 public:
  Ref<GameObject> ljudHolder;
  void update() override;
  static void reflect(Fields<QuitApp>& f);
};

class clickMoreInfo : public Behaviour {
 public:
  std::string url;  // the maker's web page
  void update() override;
  static void reflect(Fields<clickMoreInfo>& f);
};

// The three option switches share their picture handling.
struct OnOffPicture {
  static void set(const Ref<OverlayImage>& image, const std::string& texture);
};

class ClickOnOffMusic : public Behaviour {
 public:
  bool musicOnOff = true;
  Ref<OverlayImage> OnOffButton;
  std::string OnTexture, OffTexture;
  Ref<GameObject> musicOnOffHolder;  // stopMusik
  void start() override;
  void update() override;
  static void reflect(Fields<ClickOnOffMusic>& f);
};

class FogOnOff : public Behaviour {
 public:
  bool fogOnOff = false;
  Ref<OverlayImage> OnOffButton;
  std::string OnTexture, OffTexture;
  void start() override;
  void update() override;
  static void reflect(Fields<FogOnOff>& f);
};

// The option of two more locks on the front door ("twoLocksOnOff"), read by the exit door.
class LocksOnOff : public Behaviour {
 public:
  bool twoLocksOnOff = false;
  Ref<OverlayImage> OnOffButton;
  std::string OnTexture, OffTexture;
  void start() override;
  void update() override;
  static void reflect(Fields<LocksOnOff>& f);
};

// An on/off option kept under its settings key (the invert-look and captions options): a tap
// on the row flips it, the square shows the one texture or the other.
class OptionSwitch : public Behaviour {
 public:
  std::string settingKey;
  bool on = false;
  Ref<OverlayImage> OnOffButton;
  std::string OnTexture, OffTexture;
  void start() override;
  void update() override;
  static void reflect(Fields<OptionSwitch>& f);
};

// The difficulty list: entries 0 Extreme, 1 Hard, 2 Normal, 3 Easy.
class dropDownOptions : public Behaviour {
 public:
  bool easyModeOn = false, normalModeOn = false, hardModeOn = false, extremeModeOn = false;
  Ref<Dropdown> dropdownOptions;
  Ref<GameObject> grayedBock, originalBock, twoLocksgrayedBock, twoLocksoriginalBock;
  void start() override;
  void diffOptions();
  // The list entry a stored level selects, or -1 for a value that is no level.
  static int entryOf(Difficulty d);
  static int entryOf(int stored) { return entryOf(difficultyFrom(stored)); }
  static void reflect(Fields<dropDownOptions>& f);
};

// The decorative trap: snaps shut on the first tap only.
class clickBeartrapMenu : public Behaviour {
 public:
  Ref<GameObject> beartrapOpen, beartrapClose, SoundHolder;  // SoundHolder: ButtonClicks
  bool beartrapOK = false;
  void update() override;
  static void reflect(Fields<clickBeartrapMenu>& f);
};

}  // namespace vetla
