/*
 * Pauses and resumes the house, and leads from it back to the menu scene. Opening a pause menu
 * sets the global time scale to 0 and swaps the game's controls for the menu; closing does the
 * reverse, so each open button must hide what its close button shows. BackToMenu hands over to
 * FetchAds, which restores time before loading the scene. pauseCoversControls works beside this
 * through onEnable and onDisable, remembering what it switched off in between.
 */
#include "menus/in_game_menu.h"

#include "audio/background_sound.h"
#include "menus/menu_support.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "player/sensitivity.h"

namespace vetla {

using menus::on;
using menus::show;
using menus::touchedInside;

namespace {

// Reacts to the finger lifting on the object's own image, not to it landing.
bool tapped(Behaviour& b) {
  return touchedInside(b.gameObject().getComponent<OverlayImage>(), TouchPhase::Ended);
}

void click(const Ref<GameObject>& holder) {
  if (auto* s = on<backgroundSound>(holder)) s->buttonClick();
}

void storeSensitivity() {
  // The cast drops any fraction, so a slider at 7.9 is stored as 7. Both ways out of the pause
  // menu, resuming and leaving, call this.
  Settings::setInt(keys::slideData, static_cast<int>(saveSensitivityData::sliderValue()));
}

}  // namespace

void clickOptionButtonIG::update() {
  if (!tapped(*this)) return;
  // Time stands still from here until closeOptionMenuIG or FetchAds sets the scale back to 1.
  Time::setTimeScale(0);
  show(optionMenu, true);
  show(optionButton, false);
  show(joystick, false);
  show(crouchButton, false);
  show(bedButtons, false);
  click(soundHolder);
}

void clickOptionButtonIG::reflect(Fields<clickOptionButtonIG>& f) {
  f.field("optionMenu", &clickOptionButtonIG::optionMenu);
  f.field("optionButton", &clickOptionButtonIG::optionButton);
  f.field("joystick", &clickOptionButtonIG::joystick);
  f.field("crouchButton", &clickOptionButtonIG::crouchButton);
  f.field("bedButtons", &clickOptionButtonIG::bedButtons);
  f.field("soundHolder", &clickOptionButtonIG::soundHolder);
}

void closeOptionMenuIG::update() {
  if (!tapped(*this)) return;
  Time::setTimeScale(1);
  show(optionMenu, false);
  show(optionButton, true);
  show(joystick, true);
  show(crouchButton, true);
  show(bedButtons, true);
  storeSensitivity();
  click(soundHolder);
}

void closeOptionMenuIG::reflect(Fields<closeOptionMenuIG>& f) {
  f.field("optionMenu", &closeOptionMenuIG::optionMenu);
  f.field("optionButton", &closeOptionMenuIG::optionButton);
  f.field("joystick", &closeOptionMenuIG::joystick);
  f.field("crouchButton", &closeOptionMenuIG::crouchButton);
  f.field("bedButtons", &closeOptionMenuIG::bedButtons);
  f.field("soundHolder", &closeOptionMenuIG::soundHolder);
  f.field("savedValue", &closeOptionMenuIG::savedValue);
}

void BackToMenu::update() {
  if (buttonClicked || !tapped(*this)) return;
  // Latched before the work starts, so further taps cannot ask for the scene again while it is on
  // its way. Nothing in this class clears it.
  buttonClicked = true;
  storeSensitivity();
  click(soundHolder);
  if (auto* f = on<FetchAds>(gameController)) f->toMainMenu();
}

void BackToMenu::reflect(Fields<BackToMenu>& f) {
  f.field("savedValue", &BackToMenu::savedValue);
  f.field("soundHolder", &BackToMenu::soundHolder);
  f.field("gameController", &BackToMenu::gameController);
  f.field("buttonClicked", &BackToMenu::buttonClicked);
}

// Clears the pause, covers the screen and hides the menu and the vetla object before the scene
// change. No ad is requested on this path.
void FetchAds::toMainMenu() {
  Time::setTimeScale(1);
  if (OverlayImage* b = blackScreen.get()) {
    b->gameObject().setActive(true);
    b->setAlpha(0.5f);  // fully shown, whatever the last fade left
  }
  show(optionMenu, false);
  show(vetla, false);
  readyToMainMenu();
}

void FetchAds::readyToMainMenu() {
  // Set here as well because this method is also registered as an operation of its own and may run
  // without toMainMenu() before it.
  Time::setTimeScale(1);
  loadScene("Menu");
}

void FetchAds::reflect(Fields<FetchAds>& f) {
  f.field("blackScreen", &FetchAds::blackScreen);
  f.field("optionMenu", &FetchAds::optionMenu);
  f.field("vetla", &FetchAds::vetla);
  f.op("toMainMenu", &FetchAds::toMainMenu);
  f.op("readyToMainMenu", &FetchAds::readyToMainMenu);
}

namespace {
// A template because the open and close buttons are separate classes that hold the same fields.
// optionMenu is left out, as it is shown when these six are hidden and the other way round.
template <class T>
void showSix(T& b, bool on) {
  for (auto* o :
       {&b.joystick, &b.joystickRing, &b.mapButton, &b.swordButton, &b.allapapperslappar, &b.pianoCollider})
    show(*o, on);
}

template <class T>
void reflectSix(Fields<T>& f) {
  f.field("optionMenu", &T::optionMenu);
  f.field("joystick", &T::joystick);
  f.field("joystickRing", &T::joystickRing);
  f.field("mapButton", &T::mapButton);
  f.field("swordButton", &T::swordButton);
  f.field("allapapperslappar", &T::allapapperslappar);
  f.field("pianoCollider", &T::pianoCollider);
}
}  // namespace

void PressOptionButton::update() {
  if (!tapped(*this)) return;
  show(optionMenu, true);
  showSix(*this, false);
  Time::setTimeScale(0);
}

void PressOptionButton::reflect(Fields<PressOptionButton>& f) { reflectSix(f); }

void CloseOptionButton::update() {
  if (!tapped(*this)) return;
  show(optionMenu, false);
  showSix(*this, true);
  Time::setTimeScale(1);
}

void CloseOptionButton::reflect(Fields<CloseOptionButton>& f) { reflectSix(f); }

// Only pictures and labels that are enabled now are switched off and noted. One that was already
// off stays out of the lists, so closing the menu does not turn it on. An object with both a
// picture and a label goes into both lists.
void pauseCoversControls::onEnable() {
  images_.clear();
  labels_.clear();
  for (const Ref<GameObject>& r : controls) {
    GameObject* o = r.get();
    if (!o) continue;
    if (auto* img = o->getComponent<OverlayImage>(); img && img->imageEnabled) {
      img->setEnabled(false);
      images_.emplace_back(img);
    }
    if (auto* label = o->getComponent<TextLabel>(); label && label->labelEnabled) {
      label->setEnabled(false);
      labels_.emplace_back(label);
    }
  }
}

// Works from the two lists rather than from controls. A ref whose target has gone is skipped, and
// the lists are emptied so that the next pause starts afresh.
void pauseCoversControls::onDisable() {
  for (const Ref<OverlayImage>& r : images_)
    if (OverlayImage* img = r.get()) img->setEnabled(true);
  for (const Ref<TextLabel>& r : labels_)
    if (TextLabel* label = r.get()) label->setEnabled(true);
  images_.clear();
  labels_.clear();
}

void pauseCoversControls::reflect(Fields<pauseCoversControls>& f) {
  f.field("controls", &pauseCoversControls::controls);
}

// A different class from BackToMenu, whose name differs only in its first letter's case. Both
// values are set outright, so the scene does not depend on the time scale or volume left by the
// one before.
void backToMenu::start() {
  Time::setTimeScale(1);
  Audio::setMasterVolume(1);
}

VETLA_REGISTER(clickOptionButtonIG);
VETLA_REGISTER(closeOptionMenuIG);
VETLA_REGISTER(BackToMenu);
VETLA_REGISTER(FetchAds);
VETLA_REGISTER(PressOptionButton);
VETLA_REGISTER(CloseOptionButton);
VETLA_REGISTER(backToMenu);
VETLA_REGISTER(pauseCoversControls);

}  // namespace vetla
