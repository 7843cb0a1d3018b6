// The day start: the first day's set-up by difficulty and options, the item layout variant over
// several games, each later day's opening, the last-day and game-over branches, the teddy reset
// and the painting watch, on a small scene with every object the openings touch.
#include <string>

#include "ads/ADSController.h"
#include "audio/background_sound.h"
#include "audio/bed_sounds.h"
#include "daycycle/VetlaGoneText.h"
#include "daycycle/playerDead.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "engine/audio/audio_service.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/sensitivity.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Stands in for the advertisement controller and only counts the calls, so a test can tell how
// often the day change asked for an ad. The counts live in the component, so they begin again at
// zero with each freshly loaded scene.
class adsProbe : public ADSController {
 public:
  int shows = 0, requests = 0;
  void ShowInterstitial() override { ++shows; }
  void RequestInterstitial(bool) override { ++requests; }
  // The reflected field list stays empty, so the scene text can create the probe by its type name
  // but cannot set the counters.
  static void reflect(Fields<adsProbe>&) {}
};
VETLA_REGISTER(adsProbe);

// Replaces both game-over sequences with counters, so a test can see which ending was chosen
// without playing it. Each count goes up when the coroutine body runs.
class deadProbe : public playerDead {
 public:
  int first = 0, second = 0;
  Sequence startEndScene() override {
    ++first;
    // The co_return makes this function a coroutine; with no wait before it, the ending is over as
    // soon as it runs.
    co_return;
  }
  Sequence startEndScene2() override {
    ++second;
    co_return;
  }
  static void reflect(Fields<deadProbe>&) {}
};
VETLA_REGISTER(deadProbe);

// Builds the JSON of an inactive object, with comps pasted unchanged between the component
// brackets. The text ends in a comma, so a caller that closes the array next must first drop that
// last character.
std::string hidden(const char* name, const char* comps = "") {
  return std::string(R"({"name": ")") + name + R"(", "active": false, "components": [)" + comps + "]},";
}

// Builds a text label with alpha 0, so a later alpha above 0 shows that the opening faded it in.
// It also ends in a comma, which needs another array element after it.
std::string label(const char* name) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "TextLabel", "color": [1, 1, 1, 0]}]},)";
}

// Every object the openings show, hide or write, wired the way the house wires them.
std::string dayScene() {
  // The start values differ on purpose from the ones an opening should write: the far clip plane
  // is 1000 against 35 or 18, the eye's range 250 against 200, the joystick alpha 0 against 0.5.
  // An opening that skipped one of these writes would therefore fail its test.
  std::string s = R"({"objects": [
    {"name": "AdsController", "components": [{"type": "adsProbe"}]},
    {"name": "allTexts", "children": [)";
  for (const char* n : {"day1Text", "day2Text", "day3Text", "day4Text", "day5Text", "day5LastDayText"})
    s += label(n);
  // The sixth label is written by hand instead of through label(), because it closes the children
  // array and so must not end in a comma.
  s += R"({"name": "day6Text", "components": [{"type": "TextLabel", "color": [1, 1, 1, 0]}]}]},
    {"name": "blackScreenTexture", "components": [{"type": "OverlayImage", "color": [0, 0, 0, 1]}]},
    {"name": "bedAnim", "components": [{"type": "Animation", "clips": ["PlayerInBed length 30",
      "PlayerInBed2 length 30", "PlayerInBed3 length 30"]}]},
    {"name": "playerInBed"},
    {"name": "Player", "active": false, "components": [{"type": "FPSControllerNEW"}],
     "children": [{"name": "Cam", "components": [{"type": "Footsteps"}]}]},
    {"name": "ClipCam", "components": [{"type": "Camera", "farClipPlane": 1000}]},
    {"name": "joystick", "active": false, "children": [
      {"name": "stick", "components": [{"type": "OverlayImage", "color": [0.5, 0.5, 0.5, 0]}]},
      {"name": "ring", "components": [{"type": "OverlayImage", "color": [0.5, 0.5, 0.5, 0]}]}]},
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}],
     "children": [{"name": "Eye", "components": [{"type": "EnemyEye", "enabled": false, "seeRange": 250}]},
                  {"name": "EyeColor", "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]}]},
    {"name": "GameController", "components": [{"type": "deadProbe"}, {"type": "startNewDay",
      "fadeBlackSpeed": 2, "fadeTextSpeed": 2, "blackScreen": "blackScreenTexture",
      "blackScreenTexture": "blackScreenTexture", "bloodscreen": "bloodscreen", "bloodOnBed": "bloodOnBed",
      "day1": "allTexts/day1Text", "day2": "allTexts/day2Text", "day3": "allTexts/day3Text",
      "day4": "allTexts/day4Text", "day5": "allTexts/day5Text", "day6": "allTexts/day6Text",
      "day5LastDay": "allTexts/day5LastDayText", "day1Text": "allTexts/day1Text",
      "day2Text": "allTexts/day2Text", "day3Text": "allTexts/day3Text", "day4Text": "allTexts/day4Text",
      "day5Text": "allTexts/day5Text", "day6Text": "allTexts/day6Text",
      "day5LastDayText": "allTexts/day5LastDayText", "allTexts": "allTexts", "animationHolder": "bedAnim",
      "playerInBed": "playerInBed", "Player": "Player", "playerCam": "Player/Cam", "clipPlaneHolder": "ClipCam",
      "joystick": "joystick", "joystickTexture": "joystick/stick", "joystickRingTexture": "joystick/ring",
      "crouchButton": "crouchButton", "optionButton": "optionButton", "allBedButtons": "allBedButtons",
      "mittPrick": "mittPrick", "Vetla": "Vetla", "VetlaEye": "Vetla/Eye", "VetlaEyeColor": "Vetla/EyeColor",
      "doorRoom1": "door1", "doorRoom2": "door2", "gameController": "GameController",
      "soundHolder": "bedSound", "soundHolder2": "bgSound", "musicHolder": "music",
      "kliverUrBedLjud": "kliverUrBedLjud", "haveToLeaveText": "haveToLeaveText",
      "KnarrandeGolv": "KnarrandeGolv", "KnarrandeGolvExtreme": "KnarrandeGolvExtreme",
      "tavla": "tavla", "tavelBitPlace1": "place1", "tavelBitPlace2": "place2", "tavelBitPlace3": "place3",
      "playerGetExtraDay": "extraDay", "Teddy": "Teddy", "TeddyPos": "TeddyPos")";
  // The names of the 22 layout objects, grouped by variant. The list is used twice below, for the
  // startNewDay fields and for the objects under Layouts, so a name added here gets both its
  // reference and its object.
  const char* ops[] = {"OP1",   "OP1_2", "OP1_5", "OP1_6", "OP1_7", "OP2",  "OP2_3", "OP2_4",
                       "OP3",   "OP3_2", "OP3_3", "OP3_4", "OP3_5", "OP4",  "OP4_2", "OP4_3",
                       "OP4_4", "OP4_5", "OP5",   "OP5_2", "OP5_3", "OP5_4"};
  // Adds one field per name, such as "OP1_2": "Layouts/OP1_2". The comma goes in front because the
  // field before the loop ends without one.
  for (const char* o : ops) s += std::string(", \"") + o + "\": \"Layouts/" + o + "\"";
  s += "}]},\n";
  s += R"({"name": "Layouts", "children": [)";
  for (const char* o : ops) s += hidden(o);
  // Drops the comma that the last hidden() left, since the children array closes next.
  s.pop_back();
  s += "]},";
  // Both room doors start closed but not locked, which lets the day 2 and day 3 checks see the tag
  // change. The background source starts at volume 0, so any rise comes from the fade.
  s += R"({"name": "door1", "tag": "innerdoorClosed"}, {"name": "door2", "tag": "innerdoorClosed"},
    {"name": "bedSound", "components": [{"type": "AudioSource"}, {"type": "SoundEffectsPlayerInBed", "startText": "bell"}]},
    {"name": "bgSound", "components": [{"type": "AudioSource", "volume": 0}, {"type": "backgroundSound"}]},
    {"name": "TeddyPos", "position": [3, 1, 2]},)";
  // This object starts inactive like the ones below, but it also carries the component whose flag
  // the painting watch raises.
  s += hidden("extraDay", R"({"type": "VetlaGoneText"})");
  for (const char* n : {"bloodscreen", "bloodOnBed", "crouchButton", "optionButton", "allBedButtons",
                        "mittPrick", "music", "kliverUrBedLjud", "haveToLeaveText", "KnarrandeGolv",
                        "KnarrandeGolvExtreme", "tavla", "place1", "place2", "place3"})
    s += hidden(n);
  s.pop_back();
  return s + "]}";
}

class DayStartTest : public EngineTest {
 protected:
  // The base set-up comes first because the files are written below its content directory. The
  // sensitivity is reached through static functions, outside the scene that load() replaces, so it
  // is cleared here to keep one test from affecting the next.
  void SetUp() override {
    EngineTest::SetUp();
    // The file name is the clip name: the bed sound's startText is "bell", and textSoundPlayed()
    // asks for the same word.
    test::writeFile(dir + "/content/sounds/bell.sfx", "length 0.3\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    writePrefab("Teddy", R"({"name": "Teddy"})");
    saveSensitivityData::forget();
  }
  // Builds a fresh scene but leaves the stored settings alone, so a second load() inside one test
  // acts as the next game on the same device.
  void load() { loadScene(dayScene()); }
  // Long enough for the whole first opening at the fixture's speeds (about 16 s).
  void firstDay() { frames(400, 0.05f); }
  // One later day's opening (about 11 s; day 3 runs twice).
  void nextDay(int frameCount = 300) {
    // newDay() hands back the opening as a sequence and startSequence() sets it going; the frames
    // then carry it through its waits. The default 300 frames of 0.05 s make 15 s, while day 3
    // needs 600 frames, or 30 s, for its two runs.
    day()->startSequence(day()->newDay());
    frames(frameCount, 0.05f);
  }
  // These helpers look the component up at each call, so they stay right after a load(), when a
  // pointer kept from the previous scene would not.
  startNewDay* day() { return get<startNewDay>("GameController"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  deadProbe* dead() { return get<deadProbe>("GameController"); }
  bool shown(const std::string& path) { return obj(path)->activeSelf(); }
  // Reading also clears the record, so a second true answer means the title sound was played again
  // since the last call. The clip name returned through actual is not used.
  bool textSoundPlayed() {
    std::string actual;
    return AudioService::of(engine.get())->played("bell", actual);
  }
  // Returns the number of the one variant on show, 0 for none and -1 for several. With OP2 and OP4
  // both active, found becomes 2 and then -1, and a further match leaves it at -1. Only the first
  // object of each variant is looked at.
  int shownVariant() {
    const char* first[] = {"Layouts/OP1", "Layouts/OP2", "Layouts/OP3", "Layouts/OP4", "Layouts/OP5"};
    int found = 0;
    for (int v = 1; v <= 5; ++v)
      if (shown(first[v - 1])) found = found ? -1 : v;  // -1: more than one
    return found;
  }
};

}  // namespace

// No setting is stored before the load, so the values checked here are the ones used when a key is
// absent. The checks after one frame cover the set-up, and those after firstDay() cover the
// finished opening.
TEST_F(DayStartTest, FirstStartOnANewDeviceUsesEveryDefault) {
  load();
  frames(1, 0.05f);
  // Normal: the creaking boards and the painting with one piece place.
  EXPECT_TRUE(shown("KnarrandeGolv"));
  EXPECT_FALSE(shown("KnarrandeGolvExtreme"));
  EXPECT_TRUE(shown("tavla"));
  // The three flags add up as 0 or 1 each, so a sum of 1 means exactly one piece place is active,
  // whichever was drawn.
  int places = shown("place1") + shown("place2") + shown("place3");
  EXPECT_EQ(places, 1);
  // The drawn number is cast to int before it becomes part of the name, so a draw of 2 must have
  // activated "place2".
  EXPECT_TRUE(shown("place" + std::to_string(static_cast<int>(day()->RandomNRTavelbitar))));
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 150);
  EXPECT_FALSE(Rendering::fog());
  // A variant is drawn, shown with all its objects, and kept for the next game.
  int v = Settings::getInt(keys::randomNR);
  // The range is asserted, not just expected, because the checks below compare the shown layout
  // with this number.
  ASSERT_GE(v, 1);
  ASSERT_LE(v, 5);
  EXPECT_EQ(day()->RandomNR, v);
  EXPECT_EQ(shownVariant(), v);
  // shownVariant() sees only a variant's first object, so this also checks the last one of variant
  // 1. It runs only when the draw gave 1.
  if (v == 1) {
    EXPECT_TRUE(shown("Layouts/OP1_7"));
  }
  EXPECT_EQ(day()->daysCounter, 1);
  // Still in bed: body hidden, enemy off, screen black.
  EXPECT_FALSE(shown("Player"));
  EXPECT_FALSE(her()->enabled());

  // Another 20 s of game time, enough to pass the title, the fades and the time in bed before the
  // end state is checked.
  firstDay();
  EXPECT_TRUE(textSoundPlayed());
  EXPECT_TRUE(shown("Player"));
  EXPECT_FALSE(shown("playerInBed"));
  EXPECT_FALSE(shown("allTexts"));
  EXPECT_FALSE(shown("blackScreenTexture"));
  EXPECT_TRUE(shown("crouchButton"));
  EXPECT_TRUE(shown("optionButton"));
  EXPECT_TRUE(shown("mittPrick"));
  EXPECT_FALSE(shown("allBedButtons"));  // the first morning has no bed buttons
  EXPECT_FALSE(shown("kliverUrBedLjud"));
  EXPECT_TRUE(shown("music"));  // music on by default
  EXPECT_TRUE(her()->enabled());
  EXPECT_FLOAT_EQ(get<OverlayImage>("joystick/stick")->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(get<OverlayImage>("joystick/ring")->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(get<Camera>("ClipCam")->farClipPlane, 35);
  EXPECT_TRUE(get<Animation>("bedAnim")->isPlaying("PlayerInBed"));
  // Either sign is accepted, because at this point the fade may still be rising or may already
  // have lifted the volume above 0.
  EXPECT_TRUE(get<backgroundSound>("bgSound")->fadeUp || get<AudioSource>("bgSound")->volume() > 0);
  EXPECT_EQ(day()->daysCounter, 1);
}

// The frame counts add up, so each checkpoint depends on those before it: 96 frames are 4.8 s, 116
// are 5.8 s, 176 are 8.8 s and 236 are 11.8 s. Changing one count moves all the later ones.
TEST_F(DayStartTest, OpeningStepsComeInOrder) {
  load();
  frames(1, 0.05f);
  frames(95, 0.05f);  // 4.8 s: the text has not started
  EXPECT_TRUE(shown("allTexts"));
  EXPECT_FLOAT_EQ(get<TextLabel>("allTexts/day1Text")->color.a, 0);
  frames(20, 0.05f);  // 5.8 s: faded in at speed 2 and held
  // At speed 2 a frame of 0.05 s moves the alpha by 0.1, so the tolerance of 0.11 allows for being
  // one frame short of full.
  EXPECT_NEAR(get<TextLabel>("allTexts/day1Text")->color.a, 1, 0.11);
  EXPECT_FALSE(shown("Player"));
  frames(60, 0.05f);  // 8.8 s: fading out at speed 1
  EXPECT_LT(get<TextLabel>("allTexts/day1Text")->color.a, 1);
  // The black screen must outlast the title's fade-out; if it went first, the room would show
  // behind the text.
  EXPECT_TRUE(shown("blackScreenTexture"));
  frames(60, 0.05f);  // 11.8 s: black screen gone, still in bed for 6 s
  EXPECT_FALSE(shown("allTexts"));
  EXPECT_FALSE(shown("blackScreenTexture"));
  EXPECT_TRUE(shown("kliverUrBedLjud"));
  EXPECT_FALSE(shown("Player"));
  EXPECT_FALSE(her()->enabled());
}

// Runs the set-up once per difficulty value. The value 7 matches none of the four known levels and
// must leave the boards, the painting and the piece places hidden.
TEST_F(DayStartTest, DifficultySetsFloorsAndPainting) {
  struct Case {
    int diff;
    bool boards, extremeBoards, painting;
  } cases[] = {{0, true, false, true},
               {1, false, false, true},
               {2, true, false, false},
               {3, false, true, false},
               {7, false, false, false}};
  for (const Case& c : cases) {
    // The difficulty has to be stored before the load, because the set-up reads it while the first
    // frame runs.
    Settings::setInt(keys::DiffData, c.diff);
    load();
    frames(1, 0.05f);
    EXPECT_EQ(shown("KnarrandeGolv"), c.boards) << "DiffData " << c.diff;
    EXPECT_EQ(shown("KnarrandeGolvExtreme"), c.extremeBoards) << "DiffData " << c.diff;
    EXPECT_EQ(shown("tavla"), c.painting) << "DiffData " << c.diff;
    // With the painting exactly one piece place is active, and without it none, so a leftover
    // place would fail here too.
    EXPECT_EQ(shown("place1") + shown("place2") + shown("place3"), c.painting ? 1 : 0)
        << "DiffData " << c.diff;
  }
}

// The stored number names the variant the next game will show. A fresh draw stores the number it
// shows, so that variant comes twice; from then on each game stores the following one.
TEST_F(DayStartTest, LayoutVariantRepeatsOnceThenAdvancesAndWraps) {
  load();
  frames(1, 0.05f);
  int first = shownVariant();
  ASSERT_GE(first, 1);
  load();  // the second game on the device: the same variant
  frames(1, 0.05f);
  EXPECT_EQ(shownVariant(), first);
  // The field keeps its initial 0 because the stored number was used, which tells a repeated
  // variant from a new draw that happened to match.
  EXPECT_EQ(day()->RandomNR, 0);  // no draw this time
  load();                         // the third: the next one
  frames(1, 0.05f);
  // The remainder makes the step wrap: 4 % 5 + 1 is 5, and 5 % 5 + 1 is 1.
  EXPECT_EQ(shownVariant(), first % 5 + 1);

  struct Case {
    int stored, shown, next;
  } cases[] = {{1, 1, 2}, {4, 4, 5}, {5, 5, 1}};
  for (const Case& c : cases) {
    Settings::setInt(keys::randomNR, c.stored);
    load();
    frames(1, 0.05f);
    EXPECT_EQ(shownVariant(), c.shown) << "stored " << c.stored;
    EXPECT_EQ(Settings::getInt(keys::randomNR), c.next) << "stored " << c.stored;
  }
  // A value no game writes is taken as unset: a fresh draw, so the house is never left empty.
  Settings::setInt(keys::randomNR, 9);
  load();
  frames(1, 0.05f);
  EXPECT_GE(shownVariant(), 1);
  // After a draw the stored number equals the shown one, unlike the table above, where it is
  // already one ahead.
  EXPECT_EQ(Settings::getInt(keys::randomNR), shownVariant());
}

// Either setting turns the fog on, but only fogOnOff shortens the view: 0/1 gives fog with the far
// clip plane at 35, while 1/1 gives 18.
TEST_F(DayStartTest, FogFollowsTheOptionOrExtreme) {
  struct Case {
    int fogOnOff, fogOnExtreme;
    bool fog;
    float farClip;
  } cases[] = {{0, 0, false, 35}, {1, 0, true, 18}, {0, 1, true, 35}, {1, 1, true, 18}};
  for (const Case& c : cases) {
    // Both keys are written in every round, since settings outlast the load and a value from the
    // round before would otherwise count.
    Settings::setInt(keys::fogOnOff, c.fogOnOff);
    Settings::setInt(keys::fogOnExtreme, c.fogOnExtreme);
    load();
    frames(1, 0.05f);
    EXPECT_EQ(Rendering::fog(), c.fog) << c.fogOnOff << "/" << c.fogOnExtreme;
    // The fog is already decided after one frame, but the far clip plane is checked only once the
    // opening has run to its end.
    firstDay();
    EXPECT_FLOAT_EQ(get<Camera>("ClipCam")->farClipPlane, c.farClip) << c.fogOnOff << "/" << c.fogOnExtreme;
  }
}

TEST_F(DayStartTest, StoredSensitivityAndMusicOff) {
  Settings::setInt(keys::slideData, 320);
  // The key works the other way round from its look: 1 switches the music off, and an absent value
  // leaves it on.
  Settings::setInt(keys::musikOnOff, 1);
  load();
  firstDay();
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 320);
  EXPECT_FALSE(shown("music"));
}

TEST_F(DayStartTest, NewDayAsksForTheAdvertisementBeforeItsOpeningRuns) {
  load();
  firstDay();
  auto* ads = get<adsProbe>("AdsController");
  // The sequence is held without being started, which separates what newDay() does when called
  // from what the opening does when it runs.
  Sequence s = day()->newDay();
  EXPECT_EQ(ads->shows, 1);
  EXPECT_EQ(ads->requests, 1);
  EXPECT_EQ(day()->daysCounter, 1);  // the opening has not started yet
  // Starting the sequence runs its first steps at once, so the day count rises without a frame in
  // between. The sequence is moved in, so s must not be used afterwards.
  day()->startSequence(std::move(s));
  EXPECT_EQ(day()->daysCounter, 2);
}

// Plays days 2 to 4 in one scene without a reload, so the pointers taken below stay valid and each
// day starts from what the day before left.
TEST_F(DayStartTest, EachDaysOpeningValues) {
  load();
  firstDay();
  FPSControllerNEW* body = get<FPSControllerNEW>("Player");
  Footsteps* feet = get<Footsteps>("Player/Cam");
  Animation* bed = get<Animation>("bedAnim");

  // Day 2: the first room door locked, the hint, day 2's head-bob.
  obj("Player")->setActive(false);  // as the day end leaves him
  her()->setEnabled(false);
  // These values are set away from the expected ones, so the checks after the opening prove a
  // reset: 7 must become 0, true must become false, 2 must become 15 and the range 250 must become
  // 200.
  her()->timerBed = 7;
  her()->playerHiding = true;
  her()->bastuTimer = 2;
  get<EnemyEye>("Vetla/Eye")->seeRange = 250;
  nextDay();
  EXPECT_EQ(day()->daysCounter, 2);
  EXPECT_EQ(obj("door1")->tag(), "innerdoorLocked");
  EXPECT_EQ(obj("door2")->tag(), "innerdoorClosed");
  EXPECT_TRUE(shown("haveToLeaveText"));
  EXPECT_TRUE(body->day2 && feet->day2);
  EXPECT_FALSE(shown("bloodscreen"));
  EXPECT_TRUE(shown("allBedButtons"));
  EXPECT_TRUE(shown("Player"));
  EXPECT_TRUE(her()->enabled());
  EXPECT_EQ(her()->timerBed, 0);
  EXPECT_FALSE(her()->playerHiding);
  EXPECT_EQ(her()->bastuTimer, 15);
  EXPECT_EQ(her()->bastuDoorTimer, 20);
  EXPECT_EQ(get<EnemyEye>("Vetla/Eye")->seeRange, 200);
  Color grey = get<MeshRenderer>("Vetla/EyeColor")->color;
  // The tolerance is tight enough that 150/255, about 0.58824, would fail; the colour has to be
  // written as 0.588.
  EXPECT_NEAR(grey.r, 0.588f, 1e-6);
  EXPECT_NEAR(grey.a, 1, 1e-6);
  EXPECT_FALSE(shown("allTexts"));
  EXPECT_TRUE(bed->isPlaying("PlayerInBed2"));

  // Day 3: the second door, day 3's head-bob.
  nextDay(600);
  EXPECT_EQ(day()->daysCounter, 3);
  EXPECT_EQ(obj("door2")->tag(), "innerdoorLocked");
  // Day 3 must clear the day 2 flags as well as set its own, on both the body and the feet.
  EXPECT_TRUE(!body->day2 && body->day3 && !feet->day2 && feet->day3);
  EXPECT_TRUE(bed->isPlaying("PlayerInBed3"));

  // Day 4: blood on the screen and the bed.
  nextDay();
  EXPECT_EQ(day()->daysCounter, 4);
  EXPECT_TRUE(shown("bloodscreen"));
  EXPECT_TRUE(shown("bloodOnBed"));
  EXPECT_EQ(dead()->first + dead()->second, 0);
}

// Follows the two runs of day 3 separately: the first check falls in the gap between them, the
// second after both.
TEST_F(DayStartTest, DayThreeRunsItsOpeningTwice) {
  load();
  firstDay();
  nextDay();
  textSoundPlayed();  // clear the record
  day()->startSequence(day()->newDay());
  // This makes 11.1 s, between the first run's end at about 10.9 s and the second run's start at
  // about 11.9 s.
  frames(222, 0.05f);  // the first run is over (about 10.9 s), the second starts 1 s later
  // Besides checking the first title sound, this empties the record, so the same question further
  // down can be answered only by the second run.
  EXPECT_TRUE(textSoundPlayed());
  EXPECT_FALSE(shown("allTexts"));
  EXPECT_TRUE(shown("Player"));
  EXPECT_TRUE(her()->enabled());
  her()->playerHiding = true;  // hiding between the runs...
  Time::setTimeScale(1);
  frames(260, 0.05f);
  EXPECT_TRUE(textSoundPlayed());     // the second run plays the title again
  EXPECT_TRUE(shown("allTexts"));     // ...without hiding the texts
  EXPECT_FALSE(her()->playerHiding);  // and clears her flags again
  // Both runs belong to one day, so the count goes from 2 to 3 and no further.
  EXPECT_EQ(day()->daysCounter, 3);
  EXPECT_FALSE(Audio::paused());
}

// The counter starts at 1, so 4 openings lead to day 5, 5 to day 6 and 6 to a count of 7. The rows
// combine this with the difficulty and the painting to reach the last-day, extra-day and game-over
// branches.
TEST_F(DayStartTest, LastDayAndGameOverBranches) {
  struct Case {
    int diff;
    bool painting;
    int daysPlayed;  // openings after the first day
    const char* day5Shown;
    int gameOvers;
  } cases[] = {
      {2, true, 4, "allTexts/day5LastDayText", 0},   // Hard: last day whatever the painting says
      {0, false, 4, "allTexts/day5LastDayText", 0},  // Normal without the painting
      {0, true, 4, "allTexts/day5Text", 0},          // Normal with it: day 5 is not the last
      {0, false, 5, nullptr, 1},                     // capture on day 5 without it: game over
      {0, true, 5, nullptr, 0},                      // with it: day 6
      {0, true, 6, nullptr, 1},                      // capture on day 6: game over
  };
  for (const Case& c : cases) {
    Settings::setInt(keys::DiffData, c.diff);
    Settings::setInt(keys::DiffGOsceneData, 0);
    load();
    firstDay();
    // All four pieces are needed for the painting to count as complete, so they are set together.
    // The flags belong to the scene and have to be set again after each load.
    if (c.painting) day()->tavelbit1 = day()->tavelbit2 = day()->tavelbit3 = day()->tavelbit4 = true;
    // Plays every opening but the last. Step 0 is day 2, so step 1 is day 3, the one that needs
    // the longer run.
    for (int i = 0; i < c.daysPlayed - 1; ++i) nextDay(i == 1 ? 600 : 300);
    // The last opening: watch which day-5 text fades in.
    obj("bloodscreen")->setActive(false);
    obj("bloodOnBed")->setActive(false);
    day()->startSequence(day()->newDay());
    // After 1.5 s the title is well into its fade-in, early enough to compare the two day 5 labels
    // before either is faded out.
    frames(30, 0.05f);
    if (c.day5Shown) {
      EXPECT_GT(get<TextLabel>(c.day5Shown)->color.a, 0.5f) << c.diff << " " << c.painting;
      const char* other =
          std::string(c.day5Shown) == "allTexts/day5Text" ? "allTexts/day5LastDayText" : "allTexts/day5Text";
      EXPECT_EQ(get<TextLabel>(other)->color.a, 0) << c.diff << " " << c.painting;
    }
    frames(300, 0.05f);
    EXPECT_EQ(dead()->first + dead()->second, c.gameOvers)
        << c.diff << " " << c.painting << " " << c.daysPlayed;
    // The count rises even when the call ends in a game over: 5 openings without the painting
    // still give 6.
    EXPECT_EQ(day()->daysCounter, 1 + c.daysPlayed);
    // Only the extra last day brings the blood back (the house reset would have cleared it).
    bool extraDay = c.daysPlayed == 5 && c.painting;
    EXPECT_EQ(shown("bloodscreen"), extraDay) << c.diff << " " << c.painting << " " << c.daysPlayed;
    EXPECT_EQ(shown("bloodOnBed"), extraDay) << c.diff << " " << c.painting << " " << c.daysPlayed;
    if (extraDay) {
      EXPECT_FALSE(shown("allTexts"));
    }
  }
}

// Three games on the same settings: games 0 and 2 must use the first ending and game 1 the second.
// The turn has to outlast the reload, while the probe's counts start again from zero each time.
TEST_F(DayStartTest, GameOverSequencesTakeTurns) {
  for (int game = 0; game < 3; ++game) {
    load();
    firstDay();
    day()->daysCounter = 6;           // capture on day 6 always ends the game
    obj("Player")->setActive(false);  // as the day end leaves him
    // One second is enough here because the ending is chosen without an opening being played
    // first.
    nextDay(20);
    EXPECT_EQ(dead()->first, game % 2 == 0 ? 1 : 0) << "game " << game;
    EXPECT_EQ(dead()->second, game % 2 == 1 ? 1 : 0) << "game " << game;
    EXPECT_FALSE(shown("Player"));  // no later opening follows
  }
}

// The scene has no object called Teddy, only a prefab of that name and the marker TeddyPos, so
// finding one after the opening shows that it was newly made.
TEST_F(DayStartTest, DroppedTeddyIsBackHomeNextMorningUntilTheGhostCame) {
  struct Case {
    bool ghost;
    int startDay;  // the day before the opening; day 5's reset runs later in its opening
  } cases[] = {{false, 1}, {false, 4}, {true, 1}};
  for (const Case& c : cases) {
    load();
    firstDay();
    day()->lumiraAppeard = c.ghost;
    day()->daysCounter = static_cast<float>(c.startDay);
    // The dropped teddy carries the clone's name and lies away from the marker at (3, 1, 2), so
    // neither its name nor its place can pass for the reset one.
    GameObject* dropped = createObject("Teddy(Clone)");
    dropped->transform().setPosition({-4, 0, -4});
    nextDay();
    GameObject* teddy = find("Teddy");
    if (c.ghost) {
      EXPECT_EQ(teddy, nullptr);
      // Comparing the pointers shows that the very same dropped object is still there, not a new
      // one with the same name.
      EXPECT_EQ(find("Teddy(Clone)"), dropped);
      continue;
    }
    ASSERT_NE(teddy, nullptr) << "day " << c.startDay + 1;
    EXPECT_EQ(find("Teddy(Clone)"), nullptr);
    EXPECT_NEAR(teddy->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(teddy->transform().position().z, 2, 1e-4);
  }
}

// Three pieces must not be enough, and the fourth must be noticed within one frame. Clearing the
// flag by hand then shows that the watch does not raise it again while the painting stays
// complete.
TEST_F(DayStartTest, PaintingWatchGrantsTheExtraDayOnce) {
  load();
  frames(2, 0.05f);
  auto* text = get<VetlaGoneText>("extraDay");
  day()->tavelbit1 = day()->tavelbit2 = day()->tavelbit3 = true;
  frames(2, 0.05f);
  EXPECT_FALSE(text->textOnOff);
  day()->tavelbit4 = true;
  frames(1, 0.05f);
  EXPECT_TRUE(day()->allaTavelbitarOnPlace);
  EXPECT_TRUE(text->textOnOff);
  text->textOnOff = false;
  frames(3, 0.05f);
  EXPECT_FALSE(text->textOnOff);
}

TEST_F(DayStartTest, BedSoundPutsTheTitleOnItsSource) {
  load();
  auto* bed = get<SoundEffectsPlayerInBed>("bedSound");
  bed->startTextSound();
  EXPECT_EQ(get<AudioSource>("bedSound")->clip, "bell");
  EXPECT_TRUE(get<AudioSource>("bedSound")->isPlaying());
}

// The day end stops whatever opening still runs: nothing of it plays on (no body, no enemy, no
// black screen lifted, no door locked), at any point of day 3's two runs; the next opening then
// runs whole.
TEST_F(DayStartTest, AStoppedOpeningPlaysNoFurtherAndTheNextRunsWhole) {
  struct Case {
    const char* when;
    int framesIn;  // 0.05 s frames after day 3's opening started
  };
  const Case cases[] = {
      {"first run, title", 10},   {"first run, black screen lifting", 70}, {"between the runs", 225},
      {"second run, title", 250}, {"second run, getting up", 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    load();
    firstDay();
    nextDay();
    obj("door2")->setTag("innerdoorClosed");
    day()->startSequence(day()->newDay());
    frames(c.framesIn, 0.05f);
    // The day end: body hidden, enemy off, the screen black again.
    day()->stopOpenings();
    obj("Player")->setActive(false);
    obj("joystick")->setActive(false);
    her()->setEnabled(false);
    obj("blackScreenTexture")->setActive(true);
    get<OverlayImage>("blackScreenTexture")->setAlpha(0.5f);
    const std::string door = obj("door2")->tag();
    frames(500, 0.05f);
    EXPECT_FALSE(shown("Player"));
    EXPECT_FALSE(her()->enabled());
    EXPECT_TRUE(shown("blackScreenTexture"));
    EXPECT_FLOAT_EQ(get<OverlayImage>("blackScreenTexture")->alpha(), 0.5f);
    EXPECT_FALSE(shown("joystick"));
    EXPECT_EQ(obj("door2")->tag(), door);
    // The next morning's opening is not stopped by the earlier stop.
    nextDay();
    EXPECT_EQ(day()->daysCounter, 4);
    EXPECT_TRUE(shown("Player"));
    EXPECT_TRUE(her()->enabled());
    EXPECT_FALSE(shown("blackScreenTexture"));
  }
}
