#include "daycycle/startNewDay.h"

namespace vetla {

void startNewDay::start() {}
void startNewDay::update() {}

Sequence startNewDay::newDay() { co_return; }
Sequence startNewDay::firstDay() { co_return; }
Sequence startNewDay::dayOpening(int, bool) { co_return; }
Sequence startNewDay::day3Opening() { co_return; }
Sequence startNewDay::gameOver() { co_return; }
Sequence startNewDay::teddyReset() { co_return; }
Sequence startNewDay::Fade(float, float) { co_return; }
Sequence startNewDay::FadeText1(float, float) { co_return; }
Sequence startNewDay::FadeText2(float, float) { co_return; }
Sequence startNewDay::FadeText3(float, float) { co_return; }
Sequence startNewDay::FadeText4(float, float) { co_return; }
Sequence startNewDay::FadeText5(float, float) { co_return; }
Sequence startNewDay::FadeText5LD(float, float) { co_return; }
Sequence startNewDay::FadeText6(float, float) { co_return; }
Sequence startNewDay::FadeJoy(float, float) { co_return; }

void startNewDay::setUpDifficulty() {}
void startNewDay::setUpSensitivity() {}
void startNewDay::setUpItemLayout() {}
void startNewDay::setUpFog() {}
void startNewDay::showLayoutVariant(int) {}

void startNewDay::reflect(Fields<startNewDay>& f) {
  f.field("fadeBlackSpeed", &startNewDay::fadeBlackSpeed);
  f.field("fadeTextSpeed", &startNewDay::fadeTextSpeed);
  f.field("blackScreen", &startNewDay::blackScreen);
  f.field("blackScreenTexture", &startNewDay::blackScreenTexture);
  f.field("bloodscreen", &startNewDay::bloodscreen);
  f.field("bloodOnBed", &startNewDay::bloodOnBed);
  f.field("day1", &startNewDay::day1);
  f.field("day2", &startNewDay::day2);
  f.field("day3", &startNewDay::day3);
  f.field("day4", &startNewDay::day4);
  f.field("day5", &startNewDay::day5);
  f.field("day6", &startNewDay::day6);
  f.field("day5LastDay", &startNewDay::day5LastDay);
  f.field("day1Text", &startNewDay::day1Text);
  f.field("day2Text", &startNewDay::day2Text);
  f.field("day3Text", &startNewDay::day3Text);
  f.field("day4Text", &startNewDay::day4Text);
  f.field("day5Text", &startNewDay::day5Text);
  f.field("day6Text", &startNewDay::day6Text);
  f.field("day5LastDayText", &startNewDay::day5LastDayText);
  f.field("allTexts", &startNewDay::allTexts);
  f.field("animationHolder", &startNewDay::animationHolder);
  f.field("playerInBed", &startNewDay::playerInBed);
  f.field("Player", &startNewDay::Player);
  f.field("playerCam", &startNewDay::playerCam);
  f.field("clipPlaneHolder", &startNewDay::clipPlaneHolder);
  f.field("joystick", &startNewDay::joystick);
  f.field("joystickTexture", &startNewDay::joystickTexture);
  f.field("joystickRingTexture", &startNewDay::joystickRingTexture);
  f.field("crouchButton", &startNewDay::crouchButton);
  f.field("optionButton", &startNewDay::optionButton);
  f.field("allBedButtons", &startNewDay::allBedButtons);
  f.field("mittPrick", &startNewDay::mittPrick);
  f.field("Vetla", &startNewDay::Vetla);
  f.field("VetlaEye", &startNewDay::VetlaEye);
  f.field("VetlaEyeColor", &startNewDay::VetlaEyeColor);
  f.field("daysCounter", &startNewDay::daysCounter);
  f.field("doorRoom1", &startNewDay::doorRoom1);
  f.field("doorRoom2", &startNewDay::doorRoom2);
  f.field("gameController", &startNewDay::gameController);
  f.field("soundHolder", &startNewDay::soundHolder);
  f.field("soundHolder2", &startNewDay::soundHolder2);
  f.field("musicHolder", &startNewDay::musicHolder);
  f.field("kliverUrBedLjud", &startNewDay::kliverUrBedLjud);
  f.field("haveToLeaveText", &startNewDay::haveToLeaveText);
  f.field("KnarrandeGolv", &startNewDay::KnarrandeGolv);
  f.field("KnarrandeGolvExtreme", &startNewDay::KnarrandeGolvExtreme);
  f.field("RandomNR", &startNewDay::RandomNR);
  f.field("OP1", &startNewDay::OP1);
  f.field("OP1_2", &startNewDay::OP1_2);
  f.field("OP1_5", &startNewDay::OP1_5);
  f.field("OP1_6", &startNewDay::OP1_6);
  f.field("OP1_7", &startNewDay::OP1_7);
  f.field("OP2", &startNewDay::OP2);
  f.field("OP2_3", &startNewDay::OP2_3);
  f.field("OP2_4", &startNewDay::OP2_4);
  f.field("OP3", &startNewDay::OP3);
  f.field("OP3_2", &startNewDay::OP3_2);
  f.field("OP3_3", &startNewDay::OP3_3);
  f.field("OP3_4", &startNewDay::OP3_4);
  f.field("OP3_5", &startNewDay::OP3_5);
  f.field("OP4", &startNewDay::OP4);
  f.field("OP4_2", &startNewDay::OP4_2);
  f.field("OP4_3", &startNewDay::OP4_3);
  f.field("OP4_4", &startNewDay::OP4_4);
  f.field("OP4_5", &startNewDay::OP4_5);
  f.field("OP5", &startNewDay::OP5);
  f.field("OP5_2", &startNewDay::OP5_2);
  f.field("OP5_3", &startNewDay::OP5_3);
  f.field("OP5_4", &startNewDay::OP5_4);
  f.field("RandomNRTavelbitar", &startNewDay::RandomNRTavelbitar);
  f.field("tavla", &startNewDay::tavla);
  f.field("tavelBitPlace1", &startNewDay::tavelBitPlace1);
  f.field("tavelBitPlace2", &startNewDay::tavelBitPlace2);
  f.field("tavelBitPlace3", &startNewDay::tavelBitPlace3);
  f.field("tavelbit1", &startNewDay::tavelbit1);
  f.field("tavelbit2", &startNewDay::tavelbit2);
  f.field("tavelbit3", &startNewDay::tavelbit3);
  f.field("tavelbit4", &startNewDay::tavelbit4);
  f.field("allaTavelbitarOnPlace", &startNewDay::allaTavelbitarOnPlace);
  f.field("playerGetExtraDay", &startNewDay::playerGetExtraDay);
  f.field("Teddy", &startNewDay::Teddy);
  f.field("TeddyPos", &startNewDay::TeddyPos);
  f.field("lumiraAppeard", &startNewDay::lumiraAppeard);
  f.op("newDay", &startNewDay::newDay);
}

VETLA_REGISTER(startNewDay);

}  // namespace vetla
