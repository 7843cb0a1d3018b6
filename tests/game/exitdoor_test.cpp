// The front door: which extra locks are fitted for each difficulty and two-locks option, the
// Easy rule's late padlock, the places of the code note and the batteries, the opening test for
// every difficulty and option, the failed try's hint, and the escape into "EndScene".
#include <string>

#include "daycycle/VetlaGoneText.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "exitdoor/CheckExitDoor.h"
#include "exitdoor/CountKeys.h"
#include "exitdoor/RandomKeyPlace.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Builds a stage around the front door's component and checks which locks get fitted, when the
// door opens and how the escape runs. Difficulty, option and variant are stored before the scene
// loads, because the fitting happens in the first frame. After that the tests write lock flags
// straight into CheckExitDoor and either ask doorOpens() or start openExitdoor() and let frames
// pass. The places PL1 to PL5 and B1 to B5 are generated twice, as inactive objects and as fields
// of the door, so the names in both loops must agree.
std::string scene() {
  std::string places;
  for (int i = 1; i <= 5; ++i)
    places += ", {\"name\": \"PL" + std::to_string(i) + "\", \"active\": false}, {\"name\": \"B" +
              std::to_string(i) + "\", \"active\": false}";
  // The component's text is left without its closing brace so that the loop below can append the
  // place fields; the brace follows after it. Some fields share an object: trapBar and removeBar
  // are one, and so are blackScreen and blackScreenTexture.
  std::string door =
      R"({"type": "CheckExitDoor", "extraLock": "extraLock", "extraLockHard": "extraLockHard",
      "extraLockExtreme": "extraLockExtreme", "ExtraLockOnDoorText": "ExtraLockOnDoorText",
      "CantopenDoorYetText": "CantopenDoorYetText", "gameController": "GC", "Vetla": "Vetla",
      "player": "Player", "footstepScriptHolder": "Main Camera", "swipe": "swipe", "joystick": "joystick",
      "crouchButton": "crouchButton", "trapButton": "trapButton", "trapBar": "trapBar",
      "removeBar": "trapBar", "dooropener": "Hand", "seeHolder": "Hand", "soundHolder": "Bank",
      "blackScreen": "black", "blackScreenTexture": "black", "fadeBlackSpeed": 0.5)";
  for (int i = 1; i <= 5; ++i)
    door += ", \"padlockCodePL" + std::to_string(i) + "\": \"PL" + std::to_string(i) + "\", \"battery" +
            std::to_string(i) + "\": \"B" + std::to_string(i) + "\"";
  door += "}";
  return R"({"objects": [
    {"name": "GC", "components": [)" +
         door + R"(, {"type": "startNewDay", "enabled": false}]},
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla"}]},
    {"name": "Player", "components": [{"type": "FPSControllerNEW", "enabled": false}]},
    {"name": "Main Camera", "components": [{"type": "lookController"}, {"type": "Footsteps", "enabled": false}]},
    {"name": "Hand", "components": [{"type": "openDoors", "enabled": false},
      {"type": "pickUp", "CantopenDoorYetText": "CantopenDoorYetText"}]},
    {"name": "Bank", "components": [{"type": "soundEffects", "exitDoorOpen": "exitDoorOpen"}]},
    {"name": "black", "active": false, "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0]}]},
    {"name": "swipe"}, {"name": "joystick"}, {"name": "crouchButton"}, {"name": "trapButton"},
    {"name": "trapBar", "components": [{"type": "UIImage"}]},
    {"name": "extraLock", "active": false}, {"name": "extraLockHard", "active": false},
    {"name": "extraLockExtreme", "active": false},
    {"name": "ExtraLockOnDoorText", "components": [{"type": "VetlaGoneText"}]},
    {"name": "CantopenDoorYetText", "active": false})" +
         places + "]}";
}

class ExitDoorTest : public EngineTest {
 protected:
  // The base SetUp runs first because dir is used right after it. The ending needs a scene file of
  // its own, since the escape loads EndScene by name.
  void SetUp() override {
    EngineTest::SetUp();
    test::writeFile(dir + "/content/sounds/exitDoorOpen.sfx",
                    "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    test::writeFile(dir + "/content/scenes/EndScene.json",
                    R"({"name": "EndScene", "objects": [{"name": "TheEnd"}]})");
  }
  // Loads the whole scene anew, so it can be called repeatedly within a test, but pointers taken
  // before the call belong to the old scene.
  void start(int diff, int twoLocks, int randomNR = 1) {
    Settings::setInt(keys::DiffData, diff);
    Settings::setInt(keys::twoLocksOnOff, twoLocks);
    Settings::setInt(keys::randomNR, randomNR);
    loadScene(scene());
    frames(1);
  }
  CheckExitDoor* door() { return get<CheckExitDoor>("GC"); }
  // A missing object reads as not shown instead of failing, and a hidden parent hides its children
  // too.
  bool shown(const std::string& path) { return obj(path) && obj(path)->activeInHierarchy(); }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 0.4 s gives 24
  // frames even if the product falls just below 24.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Opens the five base locks and leaves the extra ones alone, so a case with a fitted padlock
  // still has to set DpadlockBort itself.
  void removeBase() {
    CheckExitDoor* d = door();
    d->lampa1ok = d->lampa2ok = d->planka1Bort = d->planka2Bort = d->hangLockBort = true;
    d->counter = 4;
  }
};

// What is fitted at the first frame, for every difficulty and option.
TEST_F(ExitDoorTest, TheFittedLocksFollowTheDifficultyAndTheOption) {
  struct Case {
    int diff, two;
    bool padlock, battery, lever;
  };
  // With the option on, difficulties 0 to 3 get all three extra locks. With it off, 0 gets the
  // padlock, 1 nothing, 2 the padlock and the battery lock, and 3 all three. The value 7 is no
  // known difficulty and fits nothing.
  const Case cases[] = {
      {0, 0, true, false, false}, {0, 1, true, true, true},  {1, 0, false, false, false},
      {1, 1, true, true, true},   {2, 0, true, true, false}, {2, 1, true, true, true},
      {3, 0, true, true, true},   {3, 1, true, true, true},  {7, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DiffData " + std::to_string(c.diff) + ", twoLocksOnOff " + std::to_string(c.two));
    start(c.diff, c.two);
    EXPECT_EQ(door()->extraLockPlaced, c.padlock);
    EXPECT_EQ(shown("extraLock"), c.padlock);
    EXPECT_EQ(shown("extraLockHard"), c.battery);
    EXPECT_EQ(shown("extraLockExtreme"), c.lever);
    // Once per game: hidden again, nothing is fitted a second time.
    obj("extraLock")->setActive(false);
    frames(2);
    EXPECT_FALSE(shown("extraLock"));
  }
}

// The stored variant k (already the next game's) shows note k+1 and battery k+1, 5 wrapping to 1.
TEST_F(ExitDoorTest, TheCodeNoteAndTheBatteryLieAtThePlaceTheStoredVariantNames) {
  // 0 and 6 lie just outside the valid variants and must show no place at all.
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE("randomNR " + std::to_string(k));
    start(3, 0, k);
    for (int i = 1; i <= 5; ++i) {
      // Variant 3 gives 3 % 5 + 1 = 4 and variant 5 gives 1. The range test is needed because 0
      // and 6 would otherwise yield places 1 and 2.
      bool want = k >= 1 && k <= 5 && i == k % 5 + 1;
      EXPECT_EQ(shown("PL" + std::to_string(i)), want) << i;
      EXPECT_EQ(shown("B" + std::to_string(i)), want) << i;
    }
  }
}

TEST_F(ExitDoorTest, OnEasyAPadlockComes15sAfterTheThirdLockOnDayOneOrTwo) {
  start(1, 0);
  // Day two is the last day on which the late padlock can still come; the next test covers day
  // three.
  get<startNewDay>("GC")->daysCounter = 2;
  door()->counter = 2;
  // Two locks for longer than the 15 s delay must not start anything.
  seconds(20);
  EXPECT_FALSE(door()->extraLockPlaced);
  door()->counter = 3;
  // The timer starts in the frame that sees the third lock, and the 15 s count from there.
  frames(1);
  EXPECT_TRUE(door()->startTimer);
  seconds(14.8f);
  EXPECT_FALSE(door()->extraLockPlaced);
  // 14.8 s and then 15.2 s put the expected moment between two readings, with 0.2 s to spare on
  // each side.
  seconds(0.4f);
  EXPECT_TRUE(door()->extraLockPlaced);
  EXPECT_TRUE(shown("extraLock"));
  EXPECT_TRUE(get<VetlaGoneText>("ExtraLockOnDoorText")->textOnOff);
  EXPECT_TRUE(door()->easyDiff);
  // It fires once: hidden again, it stays hidden.
  obj("extraLock")->setActive(false);
  get<VetlaGoneText>("ExtraLockOnDoorText")->textOnOff = false;
  // Longer than the full delay, so a timer that started again would have fitted the lock a second
  // time.
  seconds(16);
  EXPECT_FALSE(shown("extraLock"));
  EXPECT_FALSE(get<VetlaGoneText>("ExtraLockOnDoorText")->textOnOff);
}

TEST_F(ExitDoorTest, OnEasyThreeLocksFirstReachedOnDayThreeFitNoPadlock) {
  start(1, 0);
  get<startNewDay>("GC")->daysCounter = 3;
  door()->counter = 3;
  // The third lock is already counted, so only the day can be holding the timer back.
  seconds(16);
  EXPECT_FALSE(door()->extraLockPlaced);
  EXPECT_FALSE(door()->startTimer);
  // The five base locks are then enough.
  removeBase();
  EXPECT_TRUE(door()->doorOpens(1, false));
}

// The opening test: each difficulty and option, with every lock open and with each one left.
TEST_F(ExitDoorTest, TheDoorOpensOnlyWithTheLocksItsDifficultyAndOptionNeed) {
  // Which of the nine flags each case needs, in the order below.
  const char* names[] = {"lampa1ok",        "lampa2ok",     "planka1Bort",   "planka2Bort",  "hangLockBort",
                         "extraLockPlaced", "DpadlockBort", "batteryLockOk", "extremeLockOk"};
  // Since the flags are ordered, one number describes a case: 8 means that the first eight are
  // required and the last, extremeLockOk, is not.
  struct Case {
    int diff;
    bool two;
    int needed;  // how many of the flags above, from the first
  };
  const Case cases[] = {
      {0, true, 9}, {1, true, 9}, {2, true, 9}, {3, false, 9}, {3, true, 9}, {2, false, 8},
  };
  // One scene is enough for the whole table, because doorOpens() takes the difficulty and the
  // option as arguments and the flags are rewritten before each call.
  start(0, 0);
  CheckExitDoor* d = door();
  // The order must match names[] above, since one index serves both and the needed count relies on
  // it.
  bool* flags[] = {&d->lampa1ok,     &d->lampa2ok,      &d->planka1Bort,
                   &d->planka2Bort,  &d->hangLockBort,  &d->extraLockPlaced,
                   &d->DpadlockBort, &d->batteryLockOk, &d->extremeLockOk};
  auto setAll = [&](bool on) {
    for (bool* f : flags) *f = on;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DiffData " + std::to_string(c.diff) + (c.two ? ", option on" : ", option off"));
    setAll(true);
    EXPECT_TRUE(d->doorOpens(c.diff, c.two));
    for (int i = 0; i < 9; ++i) {
      setAll(true);
      *flags[i] = false;
      // With one flag cleared the door may open only if that flag lies beyond the needed ones. For
      // difficulty 2 with the option off, i = 7 must refuse and i = 8 must open.
      EXPECT_EQ(d->doorOpens(c.diff, c.two), i >= c.needed) << names[i];
    }
  }
  // Normal and Easy with the option off: the five base locks, and the padlock only if fitted.
  for (int diff : {0, 1}) {
    SCOPED_TRACE("DiffData " + std::to_string(diff) + ", option off");
    setAll(false);
    for (int i = 0; i < 5; ++i) *flags[i] = true;
    EXPECT_TRUE(d->doorOpens(diff, false));  // no padlock fitted
    // Here extraLockPlaced means an obstacle: once it is set, DpadlockBort is needed as well. In
    // the table above the same flag had to be true for the door to open.
    d->extraLockPlaced = true;
    EXPECT_FALSE(d->doorOpens(diff, false));
    d->DpadlockBort = true;
    EXPECT_TRUE(d->doorOpens(diff, false));
    // An opened padlock does not make up for a base lock that is still shut.
    d->hangLockBort = false;
    EXPECT_FALSE(d->doorOpens(diff, false));
  }
  setAll(true);
  // Values outside 0 to 3 are refused even with every flag set.
  EXPECT_FALSE(d->doorOpens(4, false));
  EXPECT_FALSE(d->doorOpens(-1, true));
}

TEST_F(ExitDoorTest, AFailedTryShowsTheHintForThreeSeconds) {
  // Difficulty 2 without the option needs eight flags, so the battery lock alone is enough to make
  // the try fail.
  start(2, 0);
  removeBase();
  door()->DpadlockBort = true;  // the battery lock is still shut
  door()->startSequence(door()->openExitdoor());
  frames(1);
  EXPECT_TRUE(shown("CantopenDoorYetText"));
  EXPECT_TRUE(get<pickUp>("Hand")->textTimerOnOff);
  seconds(2.8f);
  EXPECT_TRUE(shown("CantopenDoorYetText"));
  // Readings at about 2.8 and 3.2 s enclose the three seconds of the hint.
  seconds(0.4f);
  EXPECT_FALSE(shown("CantopenDoorYetText"));
  // More than nine seconds after the try, later than the seven or so that a real escape takes to
  // change the scene, so a wrongly started escape would show here.
  seconds(6);
  EXPECT_EQ(activeSceneName(), "fixture");
  EXPECT_TRUE(get<EnemyAIVetla>("Vetla")->enabled());
}

TEST_F(ExitDoorTest, AnUnknownDifficultyDoesNothingAtTheDoor) {
  start(5, 0);
  door()->startSequence(door()->openExitdoor());
  // Neither branch may run: no hint as after a failed try, and no playerTaken as in an escape.
  frames(2);
  EXPECT_FALSE(shown("CantopenDoorYetText"));
  EXPECT_FALSE(get<pickUp>("Hand")->playerTaken);
}

TEST_F(ExitDoorTest, TheEscapeFreezesThePlayerFadesToBlackAndLoadsTheEnding) {
  start(0, 0);
  removeBase();
  // Difficulty 0 fits the padlock in the first frame, so the five base locks would not be enough.
  door()->DpadlockBort = true;
  // A speed above zero is set first, so that the zero expected below shows that the escape cleared
  // it.
  get<FPSControllerNEW>("Player")->forwardSpeed = 4;
  door()->startSequence(door()->openExitdoor());
  frames(1);
  EXPECT_TRUE(logged("Front door: open, the player escapes"));
  EXPECT_FALSE(get<EnemyAIVetla>("Vetla")->enabled());
  EXPECT_FALSE(get<lookController>("Main Camera")->enabled());
  auto* fps = get<FPSControllerNEW>("Player");
  EXPECT_EQ(fps->forwardSpeed + fps->backwardSpeed + fps->sidestepSpeed, 0);
  for (const char* o : {"swipe", "joystick", "crouchButton", "trapButton", "trapBar"})
    EXPECT_FALSE(shown(o)) << o;
  EXPECT_TRUE(get<pickUp>("Hand")->playerTaken);
  EXPECT_TRUE(get<openDoors>("Hand")->playerTaken);
  EXPECT_TRUE(shown("black"));
  std::string actual;
  // The call fills actual, which is printed if the sound was not played.
  EXPECT_TRUE(AudioService::of(engine.get())->played("exitDoorOpen", actual)) << actual;
  seconds(1);
  float mid = get<OverlayImage>("black")->alpha();
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 0.4f);
  seconds(1.2f);
  // The overlay started at alpha 0 and has stopped at half by 2.2 s; the reading at one second had
  // to lie in between.
  EXPECT_FLOAT_EQ(get<OverlayImage>("black")->alpha(), 0.5f);
  // The times add up to 6.8 s here and 7.3 s at the last check, so the ending has to load between
  // the two.
  seconds(4.6f);
  EXPECT_EQ(activeSceneName(), "fixture");
  seconds(0.5f);
  EXPECT_EQ(activeSceneName(), "EndScene");
}

TEST_F(ExitDoorTest, TheKeyLiesAtOneOfItsThreePlacesAndCountKeysShowsItsCount) {
  // Uses a small scene of its own instead of start(), as neither the door nor the stored settings
  // matter here.
  loadScene(R"({"objects": [{"name": "K1", "active": false}, {"name": "K2", "active": false},
    {"name": "K3", "active": false}, {"name": "Count", "components": [{"type": "TextLabel"}]},
    {"name": "GC", "components": [{"type": "RandomKeyPlace", "keyPlace1": "K1", "keyPlace2": "K2", "keyPlace3": "K3"},
      {"type": "CountKeys", "keyCounterParent": "Count"}]}]})");
  frames(1);
  int n = get<RandomKeyPlace>("GC")->number;
  // The place is chosen at random, so the range is asserted first and the loop then expects
  // exactly the key with that number to be visible.
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(shown("K" + std::to_string(i)), i == n) << i;
  auto* keys = get<CountKeys>("GC");
  keys->countUpkeys();
  keys->countUpkeys();
  keys->countDownkeys();
  // Two up and one down leave 1, and a frame passes before the label is read so that the count can
  // reach its text.
  frames(1);
  EXPECT_EQ(get<TextLabel>("Count")->text, "1");
}

}  // namespace
