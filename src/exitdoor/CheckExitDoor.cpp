/*
 * Each frame update() calls fitLocks(), which fits the extra locks for the current difficulty
 * once, or hands over to easyRule() for a delayed padlock. openExitdoor() runs separately, on
 * request: it reads the same two settings, asks doorOpens(), then shows the hint or plays the
 * escape up to the scene change. The two paths meet in extraLockPlaced, which ExtralockTimer()
 * sets and doorOpens() reads.
 */
#include "exitdoor/CheckExitDoor.h"

#include "audio/sound_effects.h"
#include "daycycle/VetlaGoneText.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"

namespace vetla {

namespace {

constexpr float kEasyPadlockSeconds = 15.0f;
constexpr float kEscapeSeconds = 5.0f;

void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Gives null for an empty reference too, so callers need one test and an unwired object just skips
// its step.
template <class T>
T* on(const Ref<GameObject>& o) {
  return o ? o->getComponent<T>() : nullptr;
}

// The place for layout variant k: the next one along, 5 wrapping to 1.
const Ref<GameObject>* placeFor(int k, const Ref<GameObject>* (&places)[5]) {
  // A number outside 1..5 shows no note or battery, though the lock itself is still fitted. In
  // range, k = 1 gives index 1, k = 4 index 4 and k = 5 index 0.
  if (k < 1 || k > 5) return nullptr;
  return places[k % 5];
}

}  // namespace

void CheckExitDoor::ExtralockTimer() {
  extraLockPlaced = true;
  show(extraLock, true);
  const Ref<GameObject>* notes[5] = {&padlockCodePL1, &padlockCodePL2, &padlockCodePL3, &padlockCodePL4,
                                     &padlockCodePL5};
  if (auto* p = placeFor(Settings::getInt(keys::randomNR), notes)) show(*p, true);
  logLine("Front door: code padlock fitted");
}

// Sets no placed flag: doorOpens() works out from the difficulty and the option whether
// batteryLockOk is needed.
void CheckExitDoor::ExtralockTimerHard() {
  show(extraLockHard, true);
  const Ref<GameObject>* cells[5] = {&battery1, &battery2, &battery3, &battery4, &battery5};
  if (auto* p = placeFor(Settings::getInt(keys::randomNR), cells)) show(*p, true);
  logLine("Front door: battery lock fitted");
}

// Runs every frame, so each case latches its own flag. Without the latch the locks would be
// switched on again and logged every frame, even after other code had hidden one.
void CheckExitDoor::fitLocks() {
  int diff = Settings::getInt(keys::DiffData);
  bool two = Settings::getInt(keys::twoLocksOnOff) == 1;
  switch (diff) {
    case 0:
      if (normalDiff) return;
      normalDiff = true;
      if (two) {
        ExtralockTimerHard();
        show(extraLockExtreme, true);
      }
      ExtralockTimer();
      return;
    case 1:
      if (easyDiff) return;
      // Returns with easyDiff still false, so the rule is called again each frame until it has
      // fitted the padlock and sets the flag itself.
      if (!two) return easyRule();
      easyDiff = true;
      ExtralockTimerHard();
      show(extraLockExtreme, true);
      ExtralockTimer();
      return;
    case 2:
      if (hardDiff) return;
      hardDiff = true;
      if (two) show(extraLockExtreme, true);
      ExtralockTimer();
      ExtralockTimerHard();
      return;
    case 3:
      if (extremeDiff) return;
      extremeDiff = true;
      ExtralockTimer();
      ExtralockTimerHard();
      show(extraLockExtreme, true);
      return;
    default:
      return;
  }
}

void CheckExitDoor::easyRule() {
  startNewDay* days = on<startNewDay>(gameController);
  // The count must reach 3 while daysCounter is still below 3, or the timer never starts. Once it
  // runs, neither condition is looked at again, and extraLockOK keeps it from starting twice.
  if (counter >= 3 && days && days->daysCounter < 3 && !extraLockOK) {
    extraLockOK = true;
    startTimer = true;
  }
  if (!startTimer) return;
  ELtimer += Time::deltaTime();
  if (ELtimer < kEasyPadlockSeconds) return;
  startTimer = false;
  if (auto* text = on<VetlaGoneText>(ExtraLockOnDoorText)) text->textOnOff = true;
  ExtralockTimer();
  easyDiff = true;
}

void CheckExitDoor::update() { fitLocks(); }

bool CheckExitDoor::doorOpens(int diff, bool twoLocks) const {
  bool base = lampa1ok && lampa2ok && planka1Bort && planka2Bort && hangLockBort;
  bool all = base && extraLockPlaced && DpadlockBort && batteryLockOk && extremeLockOk;
  if (diff == 3 || ((diff == 0 || diff == 1 || diff == 2) && twoLocks)) return all;
  // The lever lock is left out because this level fits it only with the two-locks option, which
  // the line above has already handled.
  if (diff == 2) return base && extraLockPlaced && DpadlockBort && batteryLockOk;
  // At difficulty 1 the base locks alone are enough until the late padlock is fitted; from then on
  // DpadlockBort is needed as well.
  if (diff == 0 || diff == 1) return base && (!extraLockPlaced || DpadlockBort);
  return false;
}

Sequence CheckExitDoor::Fade(float start, float end) { return fade(blackScreen, start, end, fadeBlackSpeed); }

Sequence CheckExitDoor::openExitdoor() {
  int diff = Settings::getInt(keys::DiffData);
  // An unknown difficulty ends here without even the hint.
  if (diff < 0 || diff > 3) co_return;
  if (!doorOpens(diff, Settings::getInt(keys::twoLocksOnOff) == 1)) {
    show(CantopenDoorYetText, true);
    if (auto* hand = on<pickUp>(seeHolder)) hand->startHintTimer();
    logLine("Front door: still locked");
    co_return;
  }

  logLine("Front door: open, the player escapes");
  if (GameObject* cam = find("Main Camera")) {
    playerStop = cam;
    playerStopscript = cam->getComponent<lookController>();
  }
  if (auto* her = on<EnemyAIVetla>(Vetla)) her->setEnabled(false);
  if (auto* steps = on<Footsteps>(footstepScriptHolder)) steps->stopwalk();
  if (auto* fps = on<FPSControllerNEW>(player))
    fps->forwardSpeed = fps->backwardSpeed = fps->sidestepSpeed = 0;
  if (playerStopscript) playerStopscript->setEnabled(false);
  for (auto* o : {&swipe, &joystick, &crouchButton, &trapButton}) show(*o, false);
  if (removeBar) removeBar->setFillAmount(0);
  show(trapBar, false);
  if (auto* doors = on<openDoors>(dooropener)) doors->playerTaken = true;
  if (auto* hand = on<pickUp>(seeHolder)) hand->playerTaken = true;
  show(blackScreenTexture, true);
  if (auto* bank = on<soundEffects>(soundHolder)) bank->openExitDoor();
  // The escape delay starts only when the fade has finished, and the alpha is then set to exactly
  // 0.5 whatever value the last step left.
  co_await Fade(0, 0.5f);
  if (blackScreen) blackScreen->setAlpha(0.5f);
  co_await wait(kEscapeSeconds);
  loadScene("EndScene");
}

// Takes the reflected name and the member pointer from one word, so renaming a member also renames
// its field for whatever looks it up by name.
#define F(name) f.field(#name, &CheckExitDoor::name)

void CheckExitDoor::reflect(Fields<CheckExitDoor>& f) {
  F(lampa1ok);
  F(lampa2ok);
  F(planka1Bort);
  F(planka2Bort);
  F(hangLockBort);
  F(DpadlockBort);
  F(batteryLockOk);
  F(extremeLockOk);
  F(counter);
  F(extraLock);
  F(extraLockHard);
  F(extraLockExtreme);
  F(extraLockPlaced);
  F(padlockCodePL1);
  F(padlockCodePL2);
  F(padlockCodePL3);
  F(padlockCodePL4);
  F(padlockCodePL5);
  F(battery1);
  F(battery2);
  F(battery3);
  F(battery4);
  F(battery5);
  F(easyDiff);
  F(normalDiff);
  F(hardDiff);
  F(extremeDiff);
  F(extraLockOK);
  F(startTimer);
  F(ELtimer);
  F(ExtraLockOnDoorText);
  F(CantopenDoorYetText);
  F(gameController);
  F(Vetla);
  F(player);
  F(footstepScriptHolder);
  F(playerStop);
  F(playerStopscript);
  F(swipe);
  F(joystick);
  F(crouchButton);
  F(trapButton);
  F(trapBar);
  F(removeBar);
  F(dooropener);
  F(seeHolder);
  F(soundHolder);
  F(blackScreen);
  F(blackScreenTexture);
  F(fadeBlackSpeed);
  f.op("openExitdoor", &CheckExitDoor::openExitdoor);
  f.op("ExtralockTimer", &CheckExitDoor::ExtralockTimer);
  f.op("ExtralockTimerHard", &CheckExitDoor::ExtralockTimerHard);
}

#undef F

VETLA_REGISTER(CheckExitDoor);

}  // namespace vetla
