// The front door on the game controller: which extra locks are fitted (by difficulty and the
// two-locks option, once per game), the Easy rule's late padlock, and the opening: with the
// front-door key in hand, either the hint that the door is still locked or the escape (the
// player freezes, the door sound, the fade to black, and "EndScene").
#pragma once

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class UIImage;
class lookController;

class CheckExitDoor : public Behaviour {
 public:
  // The locks, false until removed (written by the hand).
  bool lampa1ok = false, lampa2ok = false;        // the house and cellar cables are cut
  bool planka1Bort = false, planka2Bort = false;  // the plank hangs loose / is off
  bool hangLockBort = false;                      // the hanging lock is off
  bool DpadlockBort = false;                      // the code padlock is open
  bool batteryLockOk = false;                     // the battery lock is open
  bool extremeLockOk = false;                     // the lever lock is open
  float counter = 0;  // locks removed: both cables, the plank's second blow, the hanging lock

  Ref<GameObject> extraLock, extraLockHard, extraLockExtreme;  // hidden until fitted
  bool extraLockPlaced = false;                                // the code padlock is fitted
  Ref<GameObject> padlockCodePL1, padlockCodePL2, padlockCodePL3, padlockCodePL4, padlockCodePL5;
  Ref<GameObject> battery1, battery2, battery3, battery4, battery5;
  bool easyDiff = false, normalDiff = false, hardDiff = false, extremeDiff = false;
  bool extraLockOK = false, startTimer = false;  // the Easy rule: fired, running
  float ELtimer = 0;
  Ref<GameObject> ExtraLockOnDoorText;  // carries VetlaGoneText
  Ref<GameObject> CantopenDoorYetText;
  Ref<GameObject> gameController;  // carries startNewDay
  Ref<GameObject> Vetla, player, footstepScriptHolder;
  Ref<GameObject> playerStop;  // "Main Camera", found at the escape
  Ref<lookController> playerStopscript;
  Ref<GameObject> swipe, joystick, crouchButton, trapButton, trapBar;
  Ref<UIImage> removeBar;
  Ref<GameObject> dooropener, seeHolder, soundHolder;  // openDoors, pickUp, soundEffects
  Ref<OverlayImage> blackScreen;
  Ref<GameObject> blackScreenTexture;
  float fadeBlackSpeed = 0.5f;

  void update() override;

  // The front-door key used on the door: the lock test, then the hint or the escape.
  virtual Sequence openExitdoor();
  // Fits the code padlock and shows its code note; fits the battery lock and shows a battery.
  void ExtralockTimer();
  void ExtralockTimerHard();
  Sequence Fade(float start, float end);

  // Whether the door opens now for this difficulty and option (false for an unknown level).
  bool doorOpens(int diff, bool twoLocks) const;

  static void reflect(Fields<CheckExitDoor>& f);

 private:
  void fitLocks();
  void easyRule();
};

}  // namespace vetla
