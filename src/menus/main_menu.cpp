/*
 * Turns touches on the main menu's images into screen changes, click sounds, stored options and
 * the load of the house. Each button is a component that polls its own image in update().
 * ReleaseButton holds a full press-and-lift cycle and calls act() at its end; the other buttons
 * look for one touch phase and act at once. Screens change by turning groups of objects on and off
 * with show(). The switches read Settings in start(), so their pictures match what was stored, and
 * dropDownOptions turns a dropdown entry into the difficulty.
 */
#include "menus/main_menu.h"

#include "ads/ADSController.h"
#include "audio/menu_sounds.h"
#include "menus/menu_support.h"
#include "menus/play_fade.h"
#include "platform/app.h"
#include "platform/difficulty.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings.h"

namespace vetla {

using menus::touchedInside;

namespace {

OverlayImage* ownImage(Behaviour& b) { return b.gameObject().getComponent<OverlayImage>(); }

// Needs a holder that carries ButtonClicks, while menuClickOn() below looks for soundEffectsMenu.
// A ljudHolder wired to the wrong kind gives no sound, but the button still works.
void clickOn(const Ref<GameObject>& holder) {
  if (auto* c = on<ButtonClicks>(holder)) c->clickButton();
}

void menuClickOn(const Ref<GameObject>& holder) {
  if (auto* c = on<soundEffectsMenu>(holder)) c->buttonClick();
}

}  // namespace

// ---- sounds ---------------------------------------------------------------------------------

void ButtonClicks::clickButton() { Audio::playClipAtPoint(buttonclick, transform().position(), 1.0f); }
void ButtonClicks::beartrap() { Audio::playClipAtPoint(bearTrap, transform().position(), 1.0f); }

void ButtonClicks::reflect(Fields<ButtonClicks>& f) {
  f.field("buttonclick", &ButtonClicks::buttonclick);
  f.field("bearTrap", &ButtonClicks::bearTrap);
  f.op("clickButton", &ButtonClicks::clickButton);
  f.op("beartrap", &ButtonClicks::beartrap);
}

// ---- release buttons ------------------------------------------------------------------------

void ReleaseButton::place(float x) { transform().setLocalPosition({x, localY(), 2.0f}); }

// Follows touch 0 only. While it is on the image the button is held in, wherever the touch began.
// If it slides off, the press is dropped, so lifting there does nothing. act() runs on the first
// frame with no touches at all, provided the last touch seen was still on the image.
void ReleaseButton::update() {
  OverlayImage* image = ownImage(*this);
  if (Input::touchCount() > 0) {
    if (image && image->hitTest(Input::touch(0).position)) {
      buttonPressed = true;
      place(kPressedX);
      // This branch runs every frame of a press, so the flag keeps the click to one per press.
      if (!buttonsounds) {
        buttonsounds = true;
        clickOn(ljudHolder);
      }
    } else {
      place(kRestX);
      buttonPressed = false;
      // Cleared here too, so a finger that slides off and back on clicks again.
      buttonsounds = false;
    }
  } else if (buttonPressed) {
    place(kRestX);
    buttonPressed = false;
    // Where clearsSoundOnRelease() answers false, the flag outlives the press, and the next press
    // is silent unless a touch has landed off the image in between.
    if (clearsSoundOnRelease()) buttonsounds = false;
    // Called last, once the button is back at rest, because act() may hide the very group this
    // button sits in.
    act();
  }
}

// Only swaps what is on screen: the loading screen and its backdrop come on, the buttons and the
// old background go off. No scene is loaded here.
void ClickPlayButton::act() {
  show(LoadingScreen, true);
  show(Optionbackground, true);
  show(allButtons, false);
  show(background, false);
}

void ClickPlayButton::reflect(Fields<ClickPlayButton>& f) {
  reflectRelease(f);
  f.field("LoadingScreen", &ClickPlayButton::LoadingScreen);
  f.field("allButtons", &ClickPlayButton::allButtons);
  f.field("background", &ClickPlayButton::background);
  f.field("Optionbackground", &ClickPlayButton::Optionbackground);
}

void ClickOptionButton::act() {
  show(OptionsMenu, true);
  show(MenuButtons, false);
}

void ClickOptionButton::reflect(Fields<ClickOptionButton>& f) {
  reflectRelease(f);
  f.field("OptionsMenu", &ClickOptionButton::OptionsMenu);
  f.field("MenuButtons", &ClickOptionButton::MenuButtons);
}

void clickQuitButton::act() { App::quit(); }

void clickQuitButton::reflect(Fields<clickQuitButton>& f) { reflectRelease(f); }

void ClickMoregamesButton::act() { App::openURL(url); }

void ClickMoregamesButton::reflect(Fields<ClickMoregamesButton>& f) {
  reflectRelease(f);
  f.field("url", &ClickMoregamesButton::url);
}

// ---- touch buttons --------------------------------------------------------------------------

void ClickContinueButton::update() {
  if (loading_ || !touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  // Stays set, so later touches cannot start a second load() while the first is waiting for its
  // frames.
  loading_ = true;
  clickOn(ljudHolder);
  startSequence(load());
}

// A coroutine, run by startSequence(): it gives control back at each co_await and carries on in a
// later frame. Everything that must be on screen before the load has to come before the first
// wait.
Sequence ClickContinueButton::load() {
  show(LoadingScreen, true);
  // The button goes by its picture, not its object: hiding the object would end this sequence
  // before the loading screen has been drawn once.
  if (GameObject* b = button.get()) {
    // When button refers to another object, that object can be deactivated outright, since this
    // sequence does not run on it.
    if (b == &gameObject()) {
      if (OverlayImage* img = ownImage(*this)) img->setEnabled(false);
    } else {
      b->setActive(false);
    }
  }
  // The ad calls are made before the waits: the interstitial is shown, the next one is requested
  // only after that, and the banner is taken down before the house loads.
  ADSController* ads = ADSController::Instance();
  ads->ShowInterstitial();
  ads->RequestInterstitial(false);
  ads->HideBanner();
  // Two frames: the loading screen is drawn before the house's load holds the frame up.
  co_await nextFrame();
  co_await nextFrame();
  loadScene("Scene");
}

void ClickContinueButton::reflect(Fields<ClickContinueButton>& f) {
  f.field("LoadingScreen", &ClickContinueButton::LoadingScreen);
  f.field("ljudHolder", &ClickContinueButton::ljudHolder);
  f.field("button", &ClickContinueButton::button);
}

// Unlike ClickContinueButton, this one loads no scene and keeps no latch; it clicks and swaps the
// buttons for the loading screen.
void ClickContinueButton2::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  clickOn(ljudHolder);
  show(LoadingScreen, true);
  show(allButtons, false);
}

void ClickContinueButton2::reflect(Fields<ClickContinueButton2>& f) {
  f.field("LoadingScreen", &ClickContinueButton2::LoadingScreen);
  f.field("allButtons", &ClickContinueButton2::allButtons);
  f.field("ljudHolder", &ClickContinueButton2::ljudHolder);
}

// Acts as soon as the finger lands, where ClickBackButton below waits for the lift.
void ClickCloseButton::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Began)) return;
  clickOn(ljudHolder);
  show(OptionsMenu, false);
  show(MenuButtons, true);
}

void ClickCloseButton::reflect(Fields<ClickCloseButton>& f) {
  f.field("OptionsMenu", &ClickCloseButton::OptionsMenu);
  f.field("MenuButtons", &ClickCloseButton::MenuButtons);
  f.field("ljudHolder", &ClickCloseButton::ljudHolder);
}

void ClickBackButton::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  menuClickOn(ljudHolder);
  show(difficultyMenu, false);
  show(Menu, true);
}

void ClickBackButton::reflect(Fields<ClickBackButton>& f) {
  f.field("Menu", &ClickBackButton::Menu);
  f.field("difficultyMenu", &ClickBackButton::difficultyMenu);
  f.field("ljudHolder", &ClickBackButton::ljudHolder);
}

// Hides the three menu buttons one by one rather than through a shared group.
// pressBackButtonHelpmenu shows the same three again, so a button added to one list must be added
// to the other.
void pressHelpButton::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  menuClickOn(ljudHolder);
  show(HelpMenu, true);
  show(playButton, false);
  show(quitButton, false);
  show(helpButton, false);
}

void pressHelpButton::reflect(Fields<pressHelpButton>& f) {
  f.field("HelpMenu", &pressHelpButton::HelpMenu);
  f.field("playButton", &pressHelpButton::playButton);
  f.field("quitButton", &pressHelpButton::quitButton);
  f.field("helpButton", &pressHelpButton::helpButton);
  f.field("ljudHolder", &pressHelpButton::ljudHolder);
}

void pressBackButtonHelpmenu::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  menuClickOn(ljudHolder);
  show(HelpMenu, false);
  show(playButton, true);
  show(quitButton, true);
  show(helpButton, true);
}

void pressBackButtonHelpmenu::reflect(Fields<pressBackButtonHelpmenu>& f) {
  f.field("HelpMenu", &pressBackButtonHelpmenu::HelpMenu);
  f.field("playButton", &pressBackButtonHelpmenu::playButton);
  f.field("quitButton", &pressBackButtonHelpmenu::quitButton);
  f.field("helpButton", &pressBackButtonHelpmenu::helpButton);
  f.field("ljudHolder", &pressBackButtonHelpmenu::ljudHolder);
}

// Brings back only the play button directly, and has its fadeText start over.
void PressCloseButton::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  menuClickOn(ljudHolder);
  show(HelpMenu, false);
  // The flags are set before show() makes the play button active, so fadeText finds them in place
  // when it next runs. A play button without fadeText is simply shown.
  if (auto* fade = on<fadeText>(playButton)) {
    fade->buttonReady = false;
    fade->scriptReady = true;
  }
  show(playButton, true);
}

void PressCloseButton::reflect(Fields<PressCloseButton>& f) {
  f.field("HelpMenu", &PressCloseButton::HelpMenu);
  f.field("playButton", &PressCloseButton::playButton);
  f.field("quitButton", &PressCloseButton::quitButton);
  f.field("helpButton", &PressCloseButton::helpButton);
  f.field("moreGamesButton", &PressCloseButton::moreGamesButton);
  f.field("ljudHolder", &PressCloseButton::ljudHolder);
}

void QuitApp::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Ended)) return;
  menuClickOn(ljudHolder);
  App::quit();
}

void QuitApp::reflect(Fields<QuitApp>& f) { f.field("ljudHolder", &QuitApp::ljudHolder); }

void clickMoreInfo::update() {
  if (touchedInside(ownImage(*this), TouchPhase::Ended)) App::openURL(url);
}

void clickMoreInfo::reflect(Fields<clickMoreInfo>& f) { f.field("url", &clickMoreInfo::url); }

// ---- option switches ------------------------------------------------------------------------

void OnOffPicture::set(const Ref<OverlayImage>& image, const std::string& texture) {
  if (OverlayImage* i = image.get()) i->texture = texture;
}

// The stored value counts the other way from the fog and lock switches: 0 means the music is on
// and 1 means it is off. Any other value leaves the flag and the picture as the scene set them.
void ClickOnOffMusic::start() {
  int stored = Settings::getInt(keys::musikOnOff);
  if (stored == 0) {
    OnOffPicture::set(OnOffButton, OnTexture);
    musicOnOff = true;
  } else if (stored == 1) {
    OnOffPicture::set(OnOffButton, OffTexture);
    musicOnOff = false;
  }
}

void ClickOnOffMusic::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Began)) return;
  musicOnOff = !musicOnOff;
  OnOffPicture::set(OnOffButton, musicOnOff ? OnTexture : OffTexture);
  // Nothing is written to Settings here, unlike in the switches below; the new state is passed to
  // stopMusik. With no stopMusik on the holder, only the flag and the picture change.
  if (auto* m = on<stopMusik>(musicOnOffHolder)) musicOnOff ? m->turnOn() : m->turnOff();
}

void ClickOnOffMusic::reflect(Fields<ClickOnOffMusic>& f) {
  f.field("musicOnOff", &ClickOnOffMusic::musicOnOff);
  f.field("OnOffButton", &ClickOnOffMusic::OnOffButton);
  f.field("OnTexture", &ClickOnOffMusic::OnTexture);
  f.field("OffTexture", &ClickOnOffMusic::OffTexture);
  f.field("musicOnOffHolder", &ClickOnOffMusic::musicOnOffHolder);
}

// Here 0 is off and 1 is on. As with the music, any other stored value leaves the scene's own flag
// and picture alone.
void FogOnOff::start() {
  int stored = Settings::getInt(keys::fogOnOff);
  if (stored == 0) {
    OnOffPicture::set(OnOffButton, OffTexture);
    fogOnOff = false;
  } else if (stored == 1) {
    OnOffPicture::set(OnOffButton, OnTexture);
    fogOnOff = true;
  }
}

void FogOnOff::update() {
  if (!touchedInside(ownImage(*this), TouchPhase::Began)) return;
  fogOnOff = !fogOnOff;
  OnOffPicture::set(OnOffButton, fogOnOff ? OnTexture : OffTexture);
  // Stored at once on each flip, so there is no separate save step when the options close.
  Settings::setInt(keys::fogOnOff, fogOnOff ? 1 : 0);
}

void FogOnOff::reflect(Fields<FogOnOff>& f) {
  f.field("fogOnOff", &FogOnOff::fogOnOff);
  f.field("OnOffButton", &FogOnOff::OnOffButton);
  f.field("OnTexture", &FogOnOff::OnTexture);
  f.field("OffTexture", &FogOnOff::OffTexture);
}

void LocksOnOff::start() {
  int stored = Settings::getInt(keys::twoLocksOnOff);
  if (stored == 0) {
    OnOffPicture::set(OnOffButton, OffTexture);
    twoLocksOnOff = false;
  } else if (stored == 1) {
    OnOffPicture::set(OnOffButton, OnTexture);
    twoLocksOnOff = true;
  }
}

void LocksOnOff::update() {
  // Each touch that begins on the switch flips it (two fingers at once flip it twice).
  OverlayImage* image = ownImage(*this);
  if (!image) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Began || !image->hitTest(t.position)) continue;
    twoLocksOnOff = !twoLocksOnOff;
    OnOffPicture::set(OnOffButton, twoLocksOnOff ? OnTexture : OffTexture);
    // Stored inside the loop, so after two flips in one frame the setting ends on the same value
    // as the flag.
    Settings::setInt(keys::twoLocksOnOff, twoLocksOnOff ? 1 : 0);
  }
}

void LocksOnOff::reflect(Fields<LocksOnOff>& f) {
  f.field("twoLocksOnOff", &LocksOnOff::twoLocksOnOff);
  f.field("OnOffButton", &LocksOnOff::OnOffButton);
  f.field("OnTexture", &LocksOnOff::OnTexture);
  f.field("OffTexture", &LocksOnOff::OffTexture);
}

// A switch for whichever setting settingKey names. Only a stored 1 counts as on, and the picture
// is set in every case, so 0, 2 or an empty key all show as off. The empty key is tested first,
// which keeps Settings from being asked for it.
void OptionSwitch::start() {
  on = !settingKey.empty() && Settings::getInt(settingKey) == 1;
  OnOffPicture::set(OnOffButton, on ? OnTexture : OffTexture);
}

void OptionSwitch::update() {
  OverlayImage* image = ownImage(*this);
  // A switch with no key stays off and ignores touches, since it would have nowhere to store the
  // change.
  if (!image || settingKey.empty()) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Began || !image->hitTest(t.position)) continue;
    on = !on;
    OnOffPicture::set(OnOffButton, on ? OnTexture : OffTexture);
    Settings::setInt(settingKey, on ? 1 : 0);
  }
}

void OptionSwitch::reflect(Fields<OptionSwitch>& f) {
  f.field("settingKey", &OptionSwitch::settingKey);
  f.field("on", &OptionSwitch::on);
  f.field("OnOffButton", &OptionSwitch::OnOffButton);
  f.field("OnTexture", &OptionSwitch::OnTexture);
  f.field("OffTexture", &OptionSwitch::OffTexture);
}

// ---- difficulty -----------------------------------------------------------------------------

int dropDownOptions::entryOf(Difficulty d) {
  // The entries run from hardest to easiest, 0 for Extreme to 3 for Easy. This must stay the
  // inverse of the switch in diffOptions(), and both must follow the order of the entries in the
  // dropdown; otherwise the menu would show one difficulty and set another.
  switch (d) {
    case Difficulty::Normal:
      return 2;
    case Difficulty::Easy:
      return 3;
    case Difficulty::Hard:
      return 1;
    case Difficulty::Extreme:
      return 0;
    case Difficulty::Unknown:
      break;
  }
  // Reached only for Unknown. The -1 tells start() to leave the dropdown on the entry it already
  // has.
  return -1;
}

void dropDownOptions::start() {
  int entry = entryOf(difficulty());
  if (entry >= 0)
    if (Dropdown* d = dropdownOptions.get()) d->setValue(entry);
}

// Reads the dropdown's current entry and applies it everywhere it matters: the four mode flags,
// the global difficulty, the option boxes and the fog setting. Entry 1, for example, sets only
// hardModeOn, calls setDifficulty(Hard), shows the two original boxes and stores 0 under
// fogOnExtreme.
void dropDownOptions::diffOptions() {
  Dropdown* d = dropdownOptions.get();
  if (!d) return;
  Difficulty chosen;
  switch (d->value()) {
    case 0:
      chosen = Difficulty::Extreme;
      break;
    case 1:
      chosen = Difficulty::Hard;
      break;
    case 2:
      chosen = Difficulty::Normal;
      break;
    case 3:
      chosen = Difficulty::Easy;
      break;
    default:
      // An entry outside 0 to 3 leaves before anything is changed, so chosen always has a value
      // below this point.
      return;
  }
  const bool extreme = chosen == Difficulty::Extreme;
  // All four flags are rewritten together, so exactly one is true afterwards.
  extremeModeOn = extreme;
  hardModeOn = chosen == Difficulty::Hard;
  normalModeOn = chosen == Difficulty::Normal;
  easyModeOn = chosen == Difficulty::Easy;
  setDifficulty(chosen);
  // Extreme always plays with fog and every lock, so those two options are shown greyed.
  show(grayedBock, extreme);
  show(twoLocksgrayedBock, extreme);
  show(originalBock, !extreme);
  show(twoLocksoriginalBock, !extreme);
  // Extreme's fog has its own key. The player's choices under fogOnOff and twoLocksOnOff are not
  // written here, so they are still there after a switch to Extreme and back.
  Settings::setInt(keys::fogOnExtreme, extreme ? 1 : 0);
}

void dropDownOptions::reflect(Fields<dropDownOptions>& f) {
  f.field("easyModeOn", &dropDownOptions::easyModeOn);
  f.field("normalModeOn", &dropDownOptions::normalModeOn);
  f.field("hardModeOn", &dropDownOptions::hardModeOn);
  f.field("extremeModeOn", &dropDownOptions::extremeModeOn);
  f.field("dropdownOptions", &dropDownOptions::dropdownOptions);
  f.field("grayedBock", &dropDownOptions::grayedBock);
  f.field("originalBock", &dropDownOptions::originalBock);
  f.field("twoLocksgrayedBock", &dropDownOptions::twoLocksgrayedBock);
  f.field("twoLocksoriginalBock", &dropDownOptions::twoLocksoriginalBock);
  f.op("diffOptions", &dropDownOptions::diffOptions);
}

// ---- the trap -------------------------------------------------------------------------------

void clickBeartrapMenu::update() {
  // Works once: after the first touch beartrapOK blocks the rest, and nothing here resets it. The
  // field is also reflected, so a trap that begins with it set to true never reacts.
  if (beartrapOK || !touchedInside(ownImage(*this), TouchPhase::Began)) return;
  beartrapOK = true;
  if (auto* c = on<ButtonClicks>(SoundHolder)) c->beartrap();
  show(beartrapClose, true);
  show(beartrapOpen, false);
}

void clickBeartrapMenu::reflect(Fields<clickBeartrapMenu>& f) {
  f.field("beartrapOpen", &clickBeartrapMenu::beartrapOpen);
  f.field("beartrapClose", &clickBeartrapMenu::beartrapClose);
  f.field("SoundHolder", &clickBeartrapMenu::SoundHolder);
  f.field("beartrapOK", &clickBeartrapMenu::beartrapOK);
}

// ReleaseButton is missing from this list because it is only the shared base; the classes that
// supply act() are registered instead. A new button class needs its own line here.
VETLA_REGISTER(ButtonClicks);
VETLA_REGISTER(ClickPlayButton);
VETLA_REGISTER(ClickOptionButton);
VETLA_REGISTER(clickQuitButton);
VETLA_REGISTER(ClickMoregamesButton);
VETLA_REGISTER(ClickContinueButton);
VETLA_REGISTER(ClickContinueButton2);
VETLA_REGISTER(ClickCloseButton);
VETLA_REGISTER(ClickBackButton);
VETLA_REGISTER(pressHelpButton);
VETLA_REGISTER(pressBackButtonHelpmenu);
VETLA_REGISTER(PressCloseButton);
VETLA_REGISTER(QuitApp);
VETLA_REGISTER(clickMoreInfo);
VETLA_REGISTER(ClickOnOffMusic);
VETLA_REGISTER(FogOnOff);
VETLA_REGISTER(LocksOnOff);
VETLA_REGISTER(OptionSwitch);
VETLA_REGISTER(dropDownOptions);
VETLA_REGISTER(clickBeartrapMenu);

}  // namespace vetla
