/*
 * Runs the mornings of the game: the set-up and opening of the first day, then one opening for
 * each later day, or a game over when no day is left. start() launches firstDay; after that newDay
 * leads to nextDay, which advances daysCounter and picks dayOpening, day3Opening or gameOver. The
 * openings are sequences that pause between steps, and they share openingRun_: each keeps the
 * number it began with and gives up after a pause if the number has moved on. Apart from this,
 * update() watches the four painting pieces, whose flags also decide whether day 6 opens.
 */
#include "daycycle/startNewDay.h"

#include <string>

#include "ads/ADSController.h"
#include "audio/background_sound.h"
#include "audio/bed_sounds.h"
#include "daycycle/VetlaGoneText.h"
#include "daycycle/playerDead.h"
#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "interaction/OpenCloseDoors.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/difficulty.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/player_crawl.h"
#include "player/sensitivity.h"

namespace vetla {

namespace {

// Serves the log line of the first day; Unknown and any value outside the list come out as
// "unknown".
const char* difficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Normal:
      return "Normal";
    case Difficulty::Easy:
      return "Easy";
    case Difficulty::Hard:
      return "Hard";
    case Difficulty::Extreme:
      return "Extreme";
    case Difficulty::Unknown:
      break;
  }
  return "unknown";
}

void setAlpha(const Ref<OverlayImage>& image, float a) {
  if (OverlayImage* i = image.get()) i->setAlpha(a);
}

}  // namespace

// The sequence runs on this behaviour, and its set-up steps come before its first wait.
void startNewDay::start() { startSequence(firstDay()); }

// Nothing is undone or hidden here: a running opening that saved 0 finds 1 after its next pause
// and returns, leaving the objects as they are at that moment. An opening begun after this call
// saves the new number and runs normally.
void startNewDay::stopOpenings() { ++openingRun_; }

// A door still moving counts as open, so one that is just closing is not locked either. An object
// without an Openable gets the locked tag straight away.
void startNewDay::lockIfClosed(GameObject& door) {
  if (auto* openable = door.getComponent<Openable>();
      openable && (openable->DoorOpen || openable->DoorMoving))
    return;
  door.setTag(tags::innerdoorLocked);
}

// The painting watch: the fourth piece in place grants the extra day, once.
void startNewDay::update() {
  // The flag is tested first and raised before the text, so the text is switched on a single time.
  // The extra day does not hang on this flag: nextDay asks for the four pieces again.
  if (allaTavelbitarOnPlace || !allPaintingPieces()) return;
  allaTavelbitarOnPlace = true;
  if (auto* t = on<VetlaGoneText>(playerGetExtraDay)) t->textOnOff = true;
}

// Normal and Easy get the painting, Hard and Extreme do not. Extreme swaps one floor object for
// the other, and Unknown leaves the scene as it is.
void startNewDay::setUpDifficulty() {
  auto painting = [this] {
    show(tavla, true);
    // The draw is 1 to 3 and the table counts from 0, so a 2 shows places[1], which is
    // tavelBitPlace2. Small whole numbers survive the trip through float exactly.
    RandomNRTavelbitar = static_cast<float>(Random::inclusive(1, 3));
    const Ref<GameObject>* places[] = {&tavelBitPlace1, &tavelBitPlace2, &tavelBitPlace3};
    show(*places[static_cast<int>(RandomNRTavelbitar) - 1], true);
  };
  switch (difficulty()) {
    case Difficulty::Normal:
      show(KnarrandeGolv, true);
      painting();
      break;
    case Difficulty::Easy:
      show(KnarrandeGolv, false);
      painting();
      break;
    case Difficulty::Hard:  // no painting, so no extra day
      show(KnarrandeGolv, true);
      break;
    case Difficulty::Extreme:
      show(KnarrandeGolvExtreme, true);
      show(KnarrandeGolv, false);
      break;
    case Difficulty::Unknown:
      break;
  }
}

void startNewDay::setUpSensitivity() {
  // A stored 0 is taken as no choice made and becomes 150; any other number is passed on as it
  // stands.
  int stored = Settings::getInt(keys::slideData);
  saveSensitivityData::setSliderValue(stored == 0 ? 150.0f : static_cast<float>(stored));
}

void startNewDay::setUpItemLayout() {
  int k = Settings::getInt(keys::randomNR);
  // The stored number is the layout for this game, and the next one is written back at once: 3
  // stores 4, and 5 stores 5 % 5 + 1 = 1. RandomNR is left alone on this path.
  if (k >= 1 && k <= 5) {
    showLayoutVariant(k);
    Settings::setInt(keys::randomNR, k % 5 + 1);
    return;
  }
  // Never stored yet (or a value no game writes): draw one and keep it for the next game too.
  int r = Random::inclusive(1, 5);
  // Because the drawn number is stored unchanged, a first draw of 2 gives layout 2 in this game
  // and the next, and the rotation moves to 3 in the game after that.
  RandomNR = static_cast<float>(r);
  showLayoutVariant(r);
  Settings::setInt(keys::randomNR, r);
}

// Switches objects on and hides none, so it relies on the other layouts being off already; two
// calls with different numbers would leave both layouts showing. Numbers outside 1 to 5 do
// nothing.
void startNewDay::showLayoutVariant(int variant) {
  switch (variant) {
    case 1:
      for (auto* o : {&OP1, &OP1_2, &OP1_5, &OP1_6, &OP1_7}) show(*o, true);
      break;
    case 2:
      for (auto* o : {&OP2, &OP2_3, &OP2_4}) show(*o, true);
      break;
    case 3:
      for (auto* o : {&OP3, &OP3_2, &OP3_3, &OP3_4, &OP3_5}) show(*o, true);
      break;
    case 4:
      for (auto* o : {&OP4, &OP4_2, &OP4_3, &OP4_4, &OP4_5}) show(*o, true);
      break;
    case 5:
      for (auto* o : {&OP5, &OP5_2, &OP5_3, &OP5_4}) show(*o, true);
      break;
    default:
      break;
  }
}

void startNewDay::setUpFog() {
  // Either setting is enough to turn the fog on; it goes off when neither is 1.
  Rendering::setFog(Settings::getInt(keys::fogOnExtreme) == 1 || Settings::getInt(keys::fogOnOff) == 1);
}

Sequence startNewDay::firstDay() {
  // Taken before the first wait. Read any later, it could already hold the moved number, and a
  // stop during that wait would go unnoticed.
  const unsigned run = openingRun_;
  setUpDifficulty();
  setUpSensitivity();
  setUpItemLayout();
  // A counter that already holds another day is kept and shows in the log, though the title below
  // is day 1's in any case.
  if (daysCounter == 0) daysCounter = 1;
  setUpFog();
  // The day-by-day log a play-through or a bot run reads back.
  logLine(std::string("Day ") + std::to_string(static_cast<int>(daysCounter)) + " begins (" +
          difficultyName(difficulty()) + ", two extra locks " +
          (Settings::getInt(keys::twoLocksOnOff) == 1 ? "on" : "off") + ")");

  show(allTexts, true);
  co_await wait(5.0f);
  // This test follows every pause in the opening, since a stop can only arrive while the sequence
  // is waiting. Without it the steps below would change a scene that the day end has taken over.
  if (stopped(run)) co_return;

  if (auto* s = on<SoundEffectsPlayerInBed>(soundHolder)) s->startTextSound();
  // Runs at the fadeTextSpeed the field holds on entry, as the openings set it only further on. It
  // has to be above 0 for the title to appear.
  co_await FadeText1(0, 1);
  if (stopped(run)) co_return;
  co_await wait(2.0f);
  if (stopped(run)) co_return;

  // One second for the title to go, and the same speed later serves the joystick's fade.
  fadeTextSpeed = 1;
  if (auto* bg = on<backgroundSound>(soundHolder2)) bg->fadeUp = true;
  co_await FadeText1(1, 0);
  if (stopped(run)) co_return;

  show(day1Text, false);
  show(allTexts, false);
  if (auto* a = on<Animation>(animationHolder)) a->crossFade("PlayerInBed");
  show(kliverUrBedLjud, true);
  // 0 is the value that plays the music; any other keeps it off.
  if (Settings::getInt(keys::musikOnOff) == 0) show(musicHolder, true);
  co_await Fade(0.5f, 0);
  if (stopped(run)) co_return;

  // The fade ends a little above 0, so hiding the object takes away the last of the black.
  show(blackScreenTexture, false);
  co_await wait(6.0f);
  if (stopped(run)) co_return;

  show(playerInBed, false);
  show(Player, true);
  // The view ends at 18 with the fog option on and at 35 without it. It is set in this opening
  // alone; dayOpening does not touch it.
  if (auto* cam = on<Camera>(clipPlaneHolder))
    cam->farClipPlane = Settings::getInt(keys::fogOnOff) == 1 ? 18.0f : 35.0f;
  show(joystick, true);
  co_await FadeJoy(0, 0.5f);
  if (stopped(run)) co_return;

  // FadeJoy moves the joystick image alone and stops just under 0.5, so both images get their
  // final level here.
  setAlpha(joystickTexture, 0.5f);
  setAlpha(joystickRingTexture, 0.5f);
  show(crouchButtonParent, true);
  show(crouchButton, true);
  show(optionButton, true);
  // She is enabled after the player has his controls; an opening stopped earlier leaves her as she
  // was.
  if (auto* her = on<EnemyAIVetla>(Vetla)) her->setEnabled(true);
  show(mittPrick, true);
  show(kliverUrBedLjud, false);
}

// This is a plain function, not a sequence: it has no co_await, so the advertisement calls run as
// soon as it is called, whenever the caller runs the sequence it returns. A co_await added here
// would change that.
Sequence startNewDay::newDay() {
  // Asked before the opening starts, so the advertisement covers the dark bedroom.
  ADSController* ads = ADSController::Instance();
  ads->ShowInterstitial();
  ads->RequestInterstitial(false);
  return nextDay();
}

// The counter is advanced before anything is checked, so each call uses up a day even when no
// opening follows. From 1 it becomes 2 and day 2 opens; from 1.5 it becomes 2.5, which is cut to
// 2, does not match, and ends the call.
Sequence startNewDay::nextDay() {
  daysCounter += 1;
  int d = static_cast<int>(daysCounter);
  if (static_cast<float>(d) != daysCounter) co_return;  // not a whole day: nothing to open
  // Feeds the log line alone. The switch below makes the same choice on its own, so a change to
  // the number of days has to be made in both places.
  const bool lost = d >= 7 || (d == 6 && !allPaintingPieces());
  logLine(lost ? std::string("No day left: game over") : "Day " + std::to_string(d) + " begins");
  switch (d) {
    case 2:
    case 4:
      co_await dayOpening(d, false, true);
      break;
    case 3:
      co_await day3Opening();
      break;
    case 5: {
      // On Normal with three pieces in place day 5 carries the last-day title, and with four the
      // ordinary one. The pieces are counted again on day 6, so a piece placed during day 5 still
      // earns the extra day.
      bool hard = difficulty() == Difficulty::Hard;
      co_await dayOpening(5, hard || !allPaintingPieces(), true);
      break;
    }
    case 6:
      show(allTexts, true);
      if (allPaintingPieces())
        co_await dayOpening(6, false, true);
      else
        co_await gameOver();
      break;
    case 7:
      co_await gameOver();
      break;
    default:
      break;
  }
}

// The two game-over sequences take turns from one lost game to the next.
Sequence startNewDay::gameOver() {
  // A stored 1 plays the second ending and stores 0; anything else plays the first and stores 1.
  // The setting is switched before the ending starts, so a game left halfway through still counts
  // as a turn.
  playerDead* dead = on<playerDead>(gameController);
  if (Settings::getInt(keys::DiffGOsceneData) == 1) {
    Settings::setInt(keys::DiffGOsceneData, 0);
    // Started on playerDead rather than awaited, so this sequence ends at once while the ending
    // runs there. stopOpenings has no hold on it.
    if (dead) dead->startSequence(dead->startEndScene2());
  } else {
    Settings::setInt(keys::DiffGOsceneData, 1);
    if (dead) dead->startSequence(dead->startEndScene());
  }
  // Makes the function a coroutine; with no co_ keyword in the body it would have to return a
  // Sequence of its own.
  co_return;
}

// Puts a teddy lying about as "Teddy(Clone)" back at its home place by destroying it and making a
// new copy there. With lumiraAppeard set, or with no such object in the scene, it returns at once
// without the half-second wait.
Sequence startNewDay::teddyReset() {
  if (lumiraAppeard) co_return;
  GameObject* dropped = find("Teddy(Clone)");
  GameObject* home = TeddyPos.get();
  // Without a template or a home place the dropped teddy stays: better than losing it.
  if (!dropped || !Teddy || !home) co_return;
  destroy(dropped);
  instantiate(Teddy, home->transform().position(), home->transform().rotation());
  // The old teddy and the new copy go by the same name, so the lookup is kept half a second away
  // from the destroy. The new name matters for later days: a teddy called "Teddy" is no longer
  // found above and stays where it is.
  co_await wait(0.5f);
  if (GameObject* fresh = find("Teddy(Clone)")) fresh->setName("Teddy");
}

// Plays day 3's opening twice, a second apart, the second time leaving allTexts on. The player is
// already up when the second run reaches the room door, which is why an open or moving door has to
// be left unlocked there.
Sequence startNewDay::day3Opening() {
  const unsigned run = openingRun_;
  co_await dayOpening(3, false, true);
  if (stopped(run)) co_return;
  // Sound and time scale belong to the whole game, so they are set back to running only after the
  // test above; a stopped opening must not change them under the day end.
  Audio::setPaused(false);
  Time::setTimeScale(1);
  co_await wait(1.0f);
  if (stopped(run)) co_return;
  co_await dayOpening(3, false, false);
  if (stopped(run)) co_return;
  Audio::setPaused(false);
  Time::setTimeScale(1);
}

// The shared morning of days 2 to 6. The switch picks the title's label and its object together,
// so the one that fades is also the one hidden afterwards; any other day returns before the scene
// is touched.
Sequence startNewDay::dayOpening(int day, bool lastDayText, bool hideAllTexts) {
  Ref<TextLabel> label;
  Ref<GameObject> textObject;
  switch (day) {
    case 2:
      label = day2, textObject = day2Text;
      break;
    case 3:
      label = day3, textObject = day3Text;
      break;
    case 4:
      label = day4, textObject = day4Text;
      break;
    case 5:
      label = lastDayText ? day5LastDay : day5;
      textObject = lastDayText ? day5LastDayText : day5Text;
      break;
    case 6:
      label = day6, textObject = day6Text;
      break;
    default:
      co_return;
  }
  // Indexed by the day itself, so day 3 takes "PlayerInBed3" and day 5 "PlayerInBed". The switch
  // above lets just 2 to 6 through, which keeps the index inside the table; a new day needs an
  // entry in both.
  static constexpr const char* kBedClip[] = {
      "", "", "PlayerInBed2", "PlayerInBed3", "PlayerInBed2", "PlayerInBed", "PlayerInBed2"};
  const bool blood = day == 4 || day == 6;
  const unsigned run = openingRun_;

  // 1-4: the day's title in the dark.
  show(allTexts, true);
  // At 3 the title comes up in a third of a second; the 1 set further down lets it go in a full
  // second.
  fadeTextSpeed = 3;
  if (auto* s = on<SoundEffectsPlayerInBed>(soundHolder)) s->startTextSound();
  co_await fadeLabel(label, 0, 1);
  if (stopped(run)) co_return;
  co_await wait(2.0f);
  if (stopped(run)) co_return;
  // The teddy reset runs to its end even when the opening stops: its copy gets its name back.
  if (day != 5) co_await teddyReset();
  // teddyReset does not look at the run number, so a stop during its wait is caught here.
  if (stopped(run)) co_return;
  fadeTextSpeed = 1;
  if (auto* bg = on<backgroundSound>(soundHolder2)) bg->fadeUp = true;
  co_await fadeLabel(label, 1, 0);
  if (stopped(run)) co_return;

  // 5-6: waking up.
  show(textObject, false);
  if (hideAllTexts) show(allTexts, false);
  // Day 5 puts the teddy back once its title is gone, the other days before the title fades, so no
  // run of the opening does it twice.
  if (day == 5) co_await teddyReset();
  if (stopped(run)) co_return;
  // Days 2 and 3 each have a room door; on other days, or with the reference null, there is
  // nothing to lock.
  if (GameObject* door = day == 2 ? doorRoom1.get() : day == 3 ? doorRoom2.get() : nullptr)
    lockIfClosed(*door);
  if (auto* a = on<Animation>(animationHolder)) {
    a->crossFade(kBedClip[day]);
    a->setSpeed("PlayerInBed", 1);
  }
  show(kliverUrBedLjud, true);
  if (blood) {
    show(bloodscreen, true);
    show(bloodOnBed, true);
  }
  co_await Fade(0.5f, 0);
  if (stopped(run)) co_return;
  show(blackScreenTexture, false);
  co_await wait(6.0f);
  if (stopped(run)) co_return;

  // 7: getting up, with the day's head-bob set.
  show(playerInBed, false);
  show(Player, true);
  // He gets up standing, however the day before ended: the under-bed end keeps a crouched
  // player's posture, and the day start must not inherit it.
  if (auto* crawl = on<playerCrawl>(crouchButton)) crawl->standPosture();
  // Day 2 raises day2, and day 3 trades it for day3. Later days write neither, so this code leaves
  // day3 standing for them. Day 3's second run writes the same values again.
  auto* body = on<FPSControllerNEW>(Player);
  auto* feet = on<Footsteps>(playerCam);
  if (day == 2) {
    show(haveToLeaveText, true);
    if (body) body->day2 = true;
    if (feet) feet->day2 = true;
  } else if (day == 3) {
    if (body) body->day2 = false, body->day3 = true;
    if (feet) feet->day2 = false, feet->day3 = true;
  }
  show(joystick, true);
  co_await FadeJoy(0, 0.5f);
  if (stopped(run)) co_return;

  // 8: controls and the enemy back, her day state cleared.
  setAlpha(joystickTexture, 0.5f);
  setAlpha(joystickRingTexture, 0.5f);
  show(crouchButtonParent, true);
  show(crouchButton, true);
  show(optionButton, true);
  show(allBedButtons, true);
  // Last in the order, so she comes back when the player can already move. She is enabled first
  // and then told of the new day.
  EnemyAIVetla* her = on<EnemyAIVetla>(Vetla);
  if (her) {
    her->setEnabled(true);
    her->dayStarted();
  }
  if (auto* eye = on<EnemyEye>(VetlaEye)) eye->seeRange = 200;  // also ends Hard's longer sight
  // The same grey in all three channels, 0.588 * 255 or about 150, and fully opaque.
  if (auto* r = on<MeshRenderer>(VetlaEyeColor)) r->color = Color{0.588f, 0.588f, 0.588f, 1};
  show(mittPrick, true);
  show(kliverUrBedLjud, false);
}

// The label is taken by value because the sequence outlives the call: its own copy lasts through
// the pauses, where a reference might not. At speed 3 with frames of 0.02 s t rises by 0.06 and
// the last one written is 0.96, so a title fading in rests at 0.96. A stop ends the fade where it
// is, and the caller's own test then ends the opening.
Sequence startNewDay::fadeLabel(Ref<TextLabel> label, float start, float end) {
  const unsigned run = openingRun_;
  for (float t = 0; t < 1 && !stopped(run); t += Time::deltaTime() * fadeTextSpeed) {
    if (TextLabel* l = label.get()) l->color.a = start + (end - start) * clamp01(t);
    co_await nextFrame();
  }
}

// The openings never set fadeBlackSpeed, so a value above 0 has to be in the field beforehand. At
// its initial 0 t would not move, and the loop would last until stopOpenings.
Sequence startNewDay::Fade(float start, float end) {
  const unsigned run = openingRun_;
  for (float t = 0; t < 1 && !stopped(run); t += Time::deltaTime() * fadeBlackSpeed) {
    setAlpha(blackScreen, start + (end - start) * clamp01(t));
    co_await nextFrame();
  }
}

// Goes by fadeTextSpeed, not the black screen's speed, so it takes one second after the 1 set for
// the title. The ring image is left to the caller.
Sequence startNewDay::FadeJoy(float start, float end) {
  const unsigned run = openingRun_;
  for (float t = 0; t < 1 && !stopped(run); t += Time::deltaTime() * fadeTextSpeed) {
    setAlpha(joystickTexture, start + (end - start) * clamp01(t));
    co_await nextFrame();
  }
}

// Each ties one title to fadeLabel and hands back its sequence unchanged, so the speed and
// stopping rules are the same for all.
Sequence startNewDay::FadeText1(float start, float end) { return fadeLabel(day1, start, end); }
Sequence startNewDay::FadeText2(float start, float end) { return fadeLabel(day2, start, end); }
Sequence startNewDay::FadeText3(float start, float end) { return fadeLabel(day3, start, end); }
Sequence startNewDay::FadeText4(float start, float end) { return fadeLabel(day4, start, end); }
Sequence startNewDay::FadeText5(float start, float end) { return fadeLabel(day5, start, end); }
Sequence startNewDay::FadeText5LD(float start, float end) { return fadeLabel(day5LastDay, start, end); }
Sequence startNewDay::FadeText6(float start, float end) { return fadeLabel(day6, start, end); }

// Ties each name to its member, so a new field has to be added here as well to be known by name.
// openingRun_ is left out, as it counts only within a running game. Of the sequences newDay alone
// is an operation; nextDay is reached through it, after the advertisement calls.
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
  f.field("crouchButtonParent", &startNewDay::crouchButtonParent);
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
  f.op("stopOpenings", &startNewDay::stopOpenings);
}

VETLA_REGISTER(startNewDay);

}  // namespace vetla
