// On the game controller: the opening of every day (text, bed, getting up), the one-time set-up
// of the first day by difficulty and options, the day counter and the painting watch.
#pragma once

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class startNewDay : public Behaviour {
 public:
  float fadeBlackSpeed = 0;
  float fadeTextSpeed = 0;  // overwritten by the openings (1 or 3)

  Ref<OverlayImage> blackScreen;
  Ref<GameObject> blackScreenTexture;
  Ref<GameObject> bloodscreen, bloodOnBed;

  // The day texts fade by their own colour (1 is fully shown on a label).
  Ref<TextLabel> day1, day2, day3, day4, day5, day6, day5LastDay;
  Ref<GameObject> day1Text, day2Text, day3Text, day4Text, day5Text, day6Text, day5LastDayText;
  Ref<GameObject> allTexts;

  Ref<GameObject> animationHolder;  // clips "PlayerInBed", "PlayerInBed2", "PlayerInBed3"
  Ref<GameObject> playerInBed;
  Ref<GameObject> Player;
  Ref<GameObject> playerCam;  // carries Footsteps
  Ref<GameObject> clipPlaneHolder;

  Ref<GameObject> joystick;
  Ref<OverlayImage> joystickTexture, joystickRingTexture;
  Ref<GameObject> crouchButton, optionButton, allBedButtons, mittPrick;
  // The crouch button's on-screen group: a capture or a trap hides the group, not the button.
  Ref<GameObject> crouchButtonParent;

  Ref<GameObject> Vetla, VetlaEye, VetlaEyeColor;

  float daysCounter = 0;

  Ref<GameObject> doorRoom1, doorRoom2;
  Ref<GameObject> gameController;  // holds playerDead
  Ref<GameObject> soundHolder;     // SoundEffectsPlayerInBed
  Ref<GameObject> soundHolder2;    // backgroundSound
  Ref<GameObject> musicHolder;
  Ref<GameObject> kliverUrBedLjud;
  Ref<GameObject> haveToLeaveText;
  Ref<GameObject> KnarrandeGolv, KnarrandeGolvExtreme;

  float RandomNR = 0;
  Ref<GameObject> OP1, OP1_2, OP1_5, OP1_6, OP1_7;
  Ref<GameObject> OP2, OP2_3, OP2_4;
  Ref<GameObject> OP3, OP3_2, OP3_3, OP3_4, OP3_5;
  Ref<GameObject> OP4, OP4_2, OP4_3, OP4_4, OP4_5;
  Ref<GameObject> OP5, OP5_2, OP5_3, OP5_4;

  float RandomNRTavelbitar = 0;
  Ref<GameObject> tavla;
  Ref<GameObject> tavelBitPlace1, tavelBitPlace2, tavelBitPlace3;
  bool tavelbit1 = false, tavelbit2 = false, tavelbit3 = false, tavelbit4 = false;
  bool allaTavelbitarOnPlace = false;
  Ref<GameObject> playerGetExtraDay;  // VetlaGoneText

  Prefab Teddy;
  Ref<GameObject> TeddyPos;
  bool lumiraAppeard = false;

  void start() override;
  void update() override;  // the painting watch

  // Ends every opening that is still running (and its fades) at its next step. The day end
  // calls it when it begins, so no part of the day before (day 3's second run) plays on into
  // the next morning's opening.
  virtual void stopOpenings();

  // Asks for the day's full-screen advertisement at once, then returns the next day's opening
  // (nextDay) for the caller to run on its own behaviour.
  virtual Sequence newDay();
  virtual Sequence nextDay();

  virtual Sequence firstDay();
  // Day 2..6; `lastDayText` picks day 5's last-day text; `hideAllTexts` is false only in day
  // 3's second run.
  virtual Sequence dayOpening(int day, bool lastDayText, bool hideAllTexts);
  virtual Sequence day3Opening();
  virtual Sequence gameOver();
  virtual Sequence teddyReset();

  virtual Sequence Fade(float start, float end);
  virtual Sequence FadeText1(float start, float end);
  virtual Sequence FadeText2(float start, float end);
  virtual Sequence FadeText3(float start, float end);
  virtual Sequence FadeText4(float start, float end);
  virtual Sequence FadeText5(float start, float end);
  virtual Sequence FadeText5LD(float start, float end);
  virtual Sequence FadeText6(float start, float end);
  virtual Sequence FadeJoy(float start, float end);
  // The shared fade on a day text's colour, at `fadeTextSpeed` (read each frame).
  Sequence fadeLabel(Ref<TextLabel> label, float start, float end);

  // The one-time set-up steps of the first day, each on its own so tests can drive them.
  void setUpDifficulty();
  void setUpSensitivity();
  void setUpItemLayout();
  void setUpFog();
  void showLayoutVariant(int variant);
  bool allPaintingPieces() const { return tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4; }

 private:
  // Each opening and fade keeps the value it started with; stopOpenings() moves it on.
  unsigned openingRun_ = 0;
  bool stopped(unsigned run) const { return run != openingRun_; }
  // Day 2 and 3 lock their room door, but only a closed one: an open door stays open.
  void lockIfClosed(GameObject& door);

 public:
  static void reflect(Fields<startNewDay>& f);
};

}  // namespace vetla
