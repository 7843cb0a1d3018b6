// Capture and the end of a day on a small house: the player body with its camera, her, the game
// controller with both day ends, the day controller with the doors, and the screen's controls.
#include <string>

#include "audio/background_sound.h"
#include "daycycle/day_end_reflect.h"
#include "daycycle/endDay.h"
#include "daycycle/furnitureControlls.h"
#include "daycycle/playerCaught.h"
#include "daycycle/playerCaughtUnderBed.h"
#include "daycycle/resetDay.h"
#include "daycycle/startNewDay.h"
#include "daycycle/vetlaRestart.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "hiding/bedButton.h"
#include "hiding/bedEyes.h"
#include "hiding/coffinButton.h"
#include "hiding/insideCarButton.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/animation.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"
#include "player/player_crawl.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// What the world looked like when a sequence of the next day was started.
struct Snapshot {
  // The defaults are the opposite of what the step four test expects, so a snapshot that was never
  // taken cannot pass for a good one.
  int starts = 0;
  long frame = -1;
  bool playerShown = true;
  bool herEnabled = true;
  bool heldTrapThere = false;
  bool dayEndRunning = false;
};
// Reads the world at the moment of the call. Player, VetlaParent and GameController are looked up
// by path because paths also reach inactive objects, and the player is expected to be hidden by
// then.
Snapshot take(int starts) {
  Snapshot s;
  s.starts = starts;
  s.frame = Time::frameCount();
  GameObject* player = findPath("Player");
  s.playerShown = player && player->activeSelf();
  if (GameObject* v = findPath("VetlaParent")) s.herEnabled = v->getComponent<EnemyAIVetla>()->enabled();
  // find skips an object as soon as it is destroyed, so this is true only while the held trap has
  // not been removed.
  s.heldTrapThere = find("TrapHeld") != nullptr;
  // The component in the house is an endDayProbe; asking for its base type finds it.
  if (GameObject* gc = findPath("GameController"))
    if (auto* e = gc->getComponent<endDay>()) s.dayEndRunning = e->enDayStart;
  return s;
}

// Stands in for the opening of the next day: it records when it was started and what the world
// looked like, and ends without running the opening itself. Tests wait for its count to rise to
// know that a day end got through.
class dayOpeningProbe : public startNewDay {
 public:
  Snapshot seen;
  Sequence newDay() override {
    // The old count is read before the snapshot is replaced, so starts goes on counting while the
    // other fields show the latest start.
    seen = take(seen.starts + 1);
    co_return;
  }
  // Passes none of the base's fields on, so the scene can give this component only its type and
  // enabled state.
  static void reflect(Fields<dayOpeningProbe>&) {}
};
VETLA_REGISTER(dayOpeningProbe);

// The same kind of recorder for the house reset. Comparing its frame with the opening's shows
// whether both were started in one frame.
class houseResetProbe : public furnitureControlls {
 public:
  Snapshot seen;
  Sequence cleanUp() override {
    seen = take(seen.starts + 1);
    co_return;
  }
  static void reflect(Fields<houseResetProbe>&) {}
};
VETLA_REGISTER(houseResetProbe);

// Counts the hits and leaves out what the base does on one.
class flashProbe : public playerInBeartrap {
 public:
  int hits = 0;
  void playerHit() override { ++hits; }
  static void reflect(Fields<flashProbe>&) {}
};
VETLA_REGISTER(flashProbe);

// Counts how often the day end is asked for and then hands over to the real one. The other probes
// replace their sequence; this one must keep it, because the day end itself is under test.
class endDayProbe : public endDay {
 public:
  int asked = 0;
  // A plain function that returns the base's sequence, not a sequence itself. asked therefore
  // rises at the call, even for a request that the guard later turns away.
  Sequence EndDay() override {
    ++asked;
    return endDay::EndDay();
  }
  // The house wires this probe with the fields of a real endDay, so they have to be passed on
  // here.
  static void reflect(Fields<endDayProbe>& f) {
    reflectBase(f);
    reflectOwn(f);
  }
};

VETLA_REGISTER(endDayProbe);

// Many starting values differ on purpose from what the tests expect later, so that a check cannot
// pass by doing nothing: speeds 4, 1, 1 become 5, 4, 5, the blood screen's alpha goes from 0.2 to
// 0.5, RemoveBar from 0.7 to 0, and several PlayerHiding flags start as true. Fields refer to
// other objects by name or by path, so renaming an object here means changing the references to it
// as well. GameController carries both day ends, and they share most of their targets.
const char* kHouse = R"({"objects": [
  {"name": "Floor", "tag": "golv", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "SoundHolder", "components": [{"type": "soundEffects", "PCaught": "caught"}]},
  {"name": "PlayerStartPos", "position": [-5, 1.5, -5], "rotation": [0, 90, 0]},
  {"name": "VetlaStartPos", "position": [8, 0, 8]},
  {"name": "VetlaParent", "position": [0, 0, 3], "components": [{"type": "EnemyAIVetla", "enabled": false}],
   "children": [{"name": "VetlaEye", "position": [0, 1.6, 0]}]},
  {"name": "Player", "tag": "Player", "position": [0, 1.5, 0], "components": [
    {"type": "FPSControllerNEW", "enabled": false, "forwardSpeed": 4, "backwardSpeed": 1, "sidestepSpeed": 1},
    {"type": "playerCaught", "vetla": "VetlaParent", "vetlaEye": "VetlaParent/VetlaEye", "playerEye": "Player/Head",
     "speed": 2.0, "joystick": "Joystick", "swipe": "Swipe", "duckaKnapp": "Crouch", "optionButton": "Options", "playerHukaKnapp": "Crouch",
     "footstepScriptHolder": "Player/Head/Main Camera", "player": "Player", "dooropener": "Hand", "seeHolder": "Hand",
     "removeBar": "RemoveBar", "trapButton": "TrapButton", "trapBar": "TrapBar", "MainCam": "Player/Head/Main Camera",
     "soundHolder": "SoundHolder", "gameController": "GameController", "bedButton1": "Bed1Button",
     "bedButton2": "Bed2Button", "bedButton3": "Bed3Button", "CoffinButton1": "CoffinButton1",
     "CoffinButton2": "CoffinButton2", "CarButton": "CarButton"}],
   "children": [{"name": "Head", "position": [0, 0.8, 0], "children": [{"name": "Main Camera", "components": [
     {"type": "Camera", "fieldOfView": 60}, {"type": "lookController"}, {"type": "Footsteps"},
     {"type": "Animation", "clips": ["PlayerDie length 1"],
      "tracks": ["PlayerDie . localPosition 0=0,0,0 1=0,-1,0"]}]}]}]},
  {"name": "Hand", "components": [{"type": "openDoors"}, {"type": "pickUp", "enabled": false}]},
  {"name": "BedAnim", "components": [{"type": "Animation", "clips": ["PlayerInBed length 2"]}]},
  {"name": "InBedCam", "active": false},
  {"name": "BlackScreen", "active": false, "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0]}]},
  {"name": "BloodScreen", "active": false, "components": [{"type": "OverlayImage", "color": [0.5, 0, 0, 0.2]}]},
  {"name": "Joystick", "components": [{"type": "OverlayImage"}]},
  {"name": "JoystickRing", "components": [{"type": "OverlayImage"}]},
  {"name": "Swipe"}, {"name": "Crouch", "components": [{"type": "playerCrawl", "enabled": false, "player": "Player"}]}, {"name": "Options"}, {"name": "MittPrick"}, {"name": "Crank"},
  {"name": "RemoveBar", "components": [{"type": "UIImage", "fillAmount": 0.7}]},
  {"name": "TrapButton", "components": [{"type": "OverlayImage"}]}, {"name": "TrapBar"},
  {"name": "DropButtons", "active": false}, {"name": "ShootButtons", "active": false}, {"name": "Steam"},
  {"name": "Bed1Button", "components": [{"type": "bedButton", "PlayerHiding": true}]},
  {"name": "Bed2Button", "components": [{"type": "bedButton2"}]},
  {"name": "Bed3Button", "components": [{"type": "bedButton3"}]},
  {"name": "CoffinButton1", "components": [{"type": "coffinButton", "PlayerHiding": true}]},
  {"name": "CoffinButton2", "components": [{"type": "coffinButtonBackyard"}]},
  {"name": "CarButton", "components": [{"type": "insideCarButton", "PlayerHiding": true}]},
  {"name": "AllBedButtons", "active": false},
  {"name": "BedCam1Holder", "active": false, "children": [{"name": "BedCam1", "components": [{"type": "bedEyes", "enabled": false}]}]},
  {"name": "BedCam2Holder", "active": false, "children": [{"name": "BedCam2", "components": [{"type": "bedEyes2"}]}]},
  {"name": "BedCam3Holder", "active": false, "children": [{"name": "BedCam3", "components": [{"type": "bedEyes3"}]}]},
  {"name": "DropButton"},
  {"name": "Loop2", "components": [{"type": "backgroundSound"}]},
  {"name": "Loop1", "components": [{"type": "backgroundSound"}]},
  {"name": "Loop3", "components": [{"type": "backgroundSound"}]},
  {"name": "CameraSee"}, {"name": "PrisonDoorTrigger"},
  {"name": "prisonDoor", "tag": "prisondoorLocked"},
  {"name": "PrisonGaller", "components": [{"type": "BoxCollider", "enabled": false}]},
  {"name": "PrisonGallerColliders"},
  {"name": "TrapHeld", "tag": "BearTrapActivated"}, {"name": "TrapSet", "tag": "beartrap"},
  {"name": "Door1", "components": [{"type": "Animation", "clips": ["InnerdoorClose length 1", "InnerdoorOpen length 1"]}]},
  {"name": "daysCountHolder", "components": [{"type": "dayOpeningProbe", "enabled": false},
    {"type": "resetDay", "door1": "Door1"}]},
  {"name": "GameController", "components": [
    {"type": "endDayProbe", "fadeBlackSpeed": 2, "blackScreen": "BlackScreen", "blackScreenTexture": "BlackScreen",
     "daysCountHolder": "daysCountHolder", "playerBedAnim": "BedAnim", "playerInBedCam": "InBedCam",
     "Vetla": "VetlaParent", "Player": "Player", "PlayerStartPos": "PlayerStartPos", "VetlaStartPos": "VetlaStartPos",
     "playerCam": "Player/Head/Main Camera", "playerHead": "Player/Head", "joystick": "Joystick",
     "joystickTexture": "Joystick", "joystickRingTexture": "JoystickRing", "crouchButton": "Crouch",
     "optionButton": "Options", "mittPrick": "MittPrick", "swipe": "Swipe", "furnitureHolder": "GameController",
     "DoorHolder": "Hand", "PickUpHolder": "Hand", "bloodScreen": "BloodScreen", "bloodScreenTexture": "BloodScreen",
     "bedButton1": "Bed1Button", "bedButton2": "Bed2Button", "bedButton3": "Bed3Button",
     "dropButtonHolder": "DropButtons", "shootButtonHolder": "ShootButtons", "coffinButton1": "CoffinButton1",
     "coffinButton2": "CoffinButton2", "carButton": "CarButton", "trapButtonGUI": "TrapButton",
     "trapButton": "TrapButton", "trapBar": "TrapBar", "soundHolder2": "Loop2", "Sound1": "Loop1",
     "Sound2": "Loop2", "Sound3": "Loop3", "cameraSee": "CameraSee", "prisonDoorTrigger": "PrisonDoorTrigger",
     "prisonDoor": "prisonDoor", "prisonGaller": "PrisonGaller", "prisonGallerColliders": "PrisonGallerColliders",
     "brunnsvevButton": "Crank", "bastuSteamHolder": "Steam"},
    {"type": "playerCaughtUnderBed", "fadeBlackSpeed2": 2, "blackScreen": "BlackScreen",
     "blackScreenTexture": "BlackScreen", "daysCountHolder": "daysCountHolder", "playerBedAnim": "BedAnim",
     "playerInBedCam": "InBedCam", "Vetla": "VetlaParent", "Player": "Player", "PlayerStartPos": "PlayerStartPos",
     "VetlaStartPos": "VetlaStartPos", "playerCam": "Player/Head/Main Camera", "joystick": "Joystick",
     "joystickTexture": "Joystick", "joystickRingTexture": "JoystickRing", "crouchButton": "Crouch",
     "optionButton": "Options", "mittPrick": "MittPrick", "furnitureHolder": "GameController",
     "DoorHolder": "Hand", "PickUpHolder": "Hand", "bloodScreen": "BloodScreen", "bloodScreenTexture": "BloodScreen",
     "bedButton1": "Bed1Button", "bedButton2": "Bed2Button", "bedButton3": "Bed3Button",
     "dropButtonHolder": "DropButtons", "shootButtonHolder": "ShootButtons", "soundHolder2": "Loop2",
     "bastuSteamHolder": "Steam", "allBedButtons": "AllBedButtons", "bedCam1Holder": "BedCam1Holder",
     "bedCam2Holder": "BedCam2Holder", "bedCam3Holder": "BedCam3Holder", "bedCam1": "BedCam1Holder/BedCam1",
     "bedCam2": "BedCam2Holder/BedCam2", "bedCam3": "BedCam3Holder/BedCam3", "dropButton": "DropButton"},
    {"type": "houseResetProbe"}, {"type": "flashProbe"}, {"type": "vetlaRestart"}]}
]})";

class DayEndTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base comes first because it provides dir, which the next line uses.
    EngineTest::SetUp();
    // SoundHolder names this clip, so the file is in place before the house is loaded.
    test::writeFile(dir + "/content/sounds/caught.sfx",
                    "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
    loadScene(kHouse);
    frames(1);
  }
  // A frame lasts 1/60 second. Adding 0.5 rounds to the nearest frame, so a product just below a
  // whole number does not lose one: 0.7 gives 42 frames, while 0.25 gives 15.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // These getters look the component up on each call. Some tests load the house again, and a
  // pointer kept from before would belong to the old scene.
  playerCaught* caught() { return get<playerCaught>("Player"); }
  endDayProbe* end() { return get<endDayProbe>("GameController"); }
  playerCaughtUnderBed* underBed() { return get<playerCaughtUnderBed>("GameController"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("VetlaParent"); }
  FPSControllerNEW* fps() { return get<FPSControllerNEW>("Player"); }
  Camera* cam() { return get<Camera>("Player/Head/Main Camera"); }
  Animation* camAnim() { return get<Animation>("Player/Head/Main Camera"); }
  const Snapshot& opening() { return get<dayOpeningProbe>("daysCountHolder")->seen; }
  const Snapshot& houseReset() { return get<houseResetProbe>("GameController")->seen; }
  // A true answer does not last: the capture test gets true once and false five frames later, so
  // ask right after the moment in question. The text put into actual is dropped.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // What her capture sequence does to the player.
  void capture() {
    // Raises flags only; playerCaught acts on them when a frame runs, so tests step at least one
    // frame before they look. startFOV begins the zoom and vetlaTakePlayer the turn towards her.
    caught()->startFOV = true;
    caught()->vetlaTakePlayer = true;
  }
  // Runs until the next day's opening was asked for; the seconds it took.
  float untilNextDay(float limit = 12) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      // Checked before stepping, so the call returns in the very frame the opening was started,
      // with nothing run after it. It also returns at once if starts is still above 0 from an
      // earlier day, so a test that waits for a second day has to clear the snapshot first.
      if (opening().starts > 0) return i / 60.0f;
      frames(1);
    }
    // Does not stop the test; the checks after the call still run and may fail as well.
    ADD_FAILURE() << "no next day within " << limit << " s";
    return limit;
  }
};

}  // namespace

TEST_F(DayEndTest, ACaptureFreezesThePlayerAndTurnsHimToHer) {
  // Lowered first, so that finding it true below is the capture's doing.
  get<pickUp>("Hand")->dropObject = false;
  capture();
  frames(1);
  EXPECT_EQ(fps()->forwardSpeed, 0);
  EXPECT_EQ(fps()->backwardSpeed, 0);
  EXPECT_EQ(fps()->sidestepSpeed, 0);
  for (const char* hidden : {"Joystick", "Swipe", "Crouch", "Options", "TrapButton", "TrapBar", "Bed1Button",
                             "Bed2Button", "Bed3Button", "CoffinButton1", "CoffinButton2", "CarButton"})
    EXPECT_FALSE(obj(hidden)->activeSelf()) << hidden;
  EXPECT_FALSE(get<lookController>("Player/Head/Main Camera")->enabled());
  EXPECT_EQ(get<UIImage>("RemoveBar")->fillAmount(), 0);
  EXPECT_TRUE(get<openDoors>("Hand")->playerTaken);
  EXPECT_TRUE(get<pickUp>("Hand")->playerTaken);
  EXPECT_TRUE(get<pickUp>("Hand")->dropObject);  // the held item falls
  EXPECT_TRUE(played("caught"));

  // The view turns a step each frame, at most speed x frame time.
  Vec3 toHer =
      obj("VetlaParent/VetlaEye")->transform().position() - obj("Player/Head")->transform().position();
  // The capture frame has already turned the head one step, so this is not the angle he started
  // from.
  float before = angleBetween(obj("Player/Head")->transform().forward(), toHer);
  frames(5);
  float after = angleBetween(obj("Player/Head")->transform().forward(), toHer);
  EXPECT_LT(after, before);
  // Speed 2 over a 1/60 second frame is 1/30 radian a step. Six steps make 0.2 radian, about 11.5
  // degrees, and half a degree is added for rounding. Only five frames ran, so there is one step
  // to spare.
  EXPECT_LE(before - after, 6 * 2.0f / 60.0f * 57.3f + 0.5f);
  EXPECT_FALSE(played("caught"));  // one capture sound, however many turns
}

// The short form is what happens while her playerCaughtLastTime is left unset; the test for the
// hit form sets it.
TEST_F(DayEndTest, TheShortFormEndsTheDayWithoutTheDeathClip) {
  capture();
  frames(1);
  // 15 frames, after which the turn must be over and the day end under way.
  seconds(0.25f);
  EXPECT_FALSE(caught()->vetlaTakePlayer);
  EXPECT_FALSE(camAnim()->isPlaying("PlayerDie"));
  EXPECT_TRUE(end()->enDayStart);
  EXPECT_GT(end()->asked, 1);  // a turn started every frame, and each asked for the day end
  untilNextDay();
  EXPECT_EQ(opening().starts, 1);  // the guard let one through
  // Eight more seconds is longer than a whole day end takes, so a second one that had slipped past
  // the guard would have reached its opening by now.
  seconds(8);
  EXPECT_EQ(opening().starts, 1);
  EXPECT_EQ(houseReset().starts, 1);
}

TEST_F(DayEndTest, OfSeveralDayEndsStartedOnlyTheFirstProceeds) {
  // Started on the game controller, which stays shown, so only the guard can stop the others.
  for (int i = 0; i < 5; ++i) {
    // The five requests come one frame apart. The first raises enDayStart, and the later ones must
    // see it and end without doing anything.
    end()->startSequence(end()->EndDay());
    frames(1);
  }
  untilNextDay();
  seconds(8);
  EXPECT_EQ(opening().starts, 1);
  EXPECT_EQ(houseReset().starts, 1);
  // The guard has to come down again, or no later day could end.
  EXPECT_FALSE(end()->enDayStart);
  // Once it is over, the next day's end runs again.
  end()->startSequence(end()->EndDay());
  // 420 frames, enough for one complete day end; starts goes from 1 to 2 because the snapshot was
  // not cleared.
  seconds(7);
  EXPECT_EQ(opening().starts, 2);
}

TEST_F(DayEndTest, TheHitFormPlaysTheDeathClipAfterPointEightSeconds) {
  // This flag on her selects the hit form.
  her()->playerCaughtLastTime = true;
  capture();
  frames(1);
  // 42 frames after the first make 43, about 0.72 seconds, which is still short of the 48 frames
  // that 0.8 seconds takes.
  seconds(0.7f);
  EXPECT_FALSE(camAnim()->isPlaying("PlayerDie"));
  EXPECT_TRUE(caught()->vetlaTakePlayer);
  // Nine more frames make 52, about 0.87 seconds, so the clip has to have started.
  seconds(0.15f);
  EXPECT_TRUE(camAnim()->isPlaying("PlayerDie"));
  EXPECT_EQ(cam()->fieldOfView, 60);  // the zoom is undone for the clip
  // Frame 67, about 1.1 seconds after the capture: the turn has been ended too.
  seconds(0.25f);
  EXPECT_FALSE(caught()->vetlaTakePlayer);
  untilNextDay();
  EXPECT_EQ(opening().starts, 1);
}

TEST_F(DayEndTest, StepFourHappensInOneFrameAndInOrder) {
  obj("TrapButton")->getComponent<OverlayImage>()->setEnabled(true);
  capture();
  untilNextDay();
  // The house reset and the opening start in the same frame, after the player was put back and
  // she was disabled, and before the held trap went and the guard was lowered.
  EXPECT_EQ(opening().frame, houseReset().frame);
  // The order can only be checked through the snapshots. By now the guard is down and the held
  // trap is gone, so looking at the world itself would not show what came first.
  for (const Snapshot* s : {&opening(), &houseReset()}) {
    EXPECT_FALSE(s->playerShown);
    EXPECT_FALSE(s->herEnabled);
    EXPECT_TRUE(s->heldTrapThere);
    EXPECT_TRUE(s->dayEndRunning);
  }
  EXPECT_FALSE(end()->enDayStart);
  // Both traps were there at the start and differ by tag: the held one is BearTrapActivated, the
  // other beartrap.
  EXPECT_FALSE(find("TrapHeld"));
  EXPECT_TRUE(find("TrapSet"));  // a trap that holds nobody stays

  // The place and the heading of 90 degrees come from PlayerStartPos, hers from VetlaStartPos.
  EXPECT_LT(distance(obj("Player")->transform().position(), Vec3{-5, 1.5f, -5}), 1e-4f);
  EXPECT_NEAR(obj("Player")->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_LT(distance(obj("VetlaParent")->transform().position(), Vec3{8, 0, 8}), 1e-4f);
  EXPECT_TRUE(obj("VetlaParent")->activeSelf());
  // These are fixed walking speeds, not the 4, 1, 1 he had before the capture set them to 0.
  EXPECT_EQ(fps()->forwardSpeed, 5);
  EXPECT_EQ(fps()->backwardSpeed, 4);
  EXPECT_EQ(fps()->sidestepSpeed, 5);
  EXPECT_FALSE(caught()->soundPlaying);
  EXPECT_FALSE(get<openDoors>("Hand")->playerTaken);
  EXPECT_FALSE(get<pickUp>("Hand")->dropObject);
  EXPECT_TRUE(get<lookController>("Player/Head/Main Camera")->enabled());
  // The joystick is left fully transparent here, whereas the day end under a bed leaves it at 0.5.
  EXPECT_EQ(get<OverlayImage>("Joystick")->alpha(), 0);
  EXPECT_EQ(get<OverlayImage>("BloodScreen")->alpha(), 0.5f);
  EXPECT_FALSE(obj("BloodScreen")->activeSelf());
  EXPECT_TRUE(obj("InBedCam")->activeSelf());
  EXPECT_TRUE(obj("DropButtons")->activeSelf());
  EXPECT_FALSE(obj("Steam")->activeSelf());
  EXPECT_FALSE(obj("Crank")->activeSelf());
  EXPECT_FALSE(get<coffinButton>("CoffinButton1")->PlayerHiding);
  EXPECT_FALSE(get<insideCarButton>("CarButton")->PlayerHiding);
  // The capture hid the whole object. It is shown again with its image off, so the button can come
  // back later without being seen now.
  EXPECT_TRUE(obj("TrapButton")->activeSelf());
  EXPECT_FALSE(get<OverlayImage>("TrapButton")->imageEnabled);
  // The day end reaches the doors through resetDay, which sits beside the opening on
  // daysCountHolder.
  EXPECT_TRUE(get<Animation>("Door1")->isPlaying("InnerdoorClose"));
  EXPECT_TRUE(get<backgroundSound>("Loop1")->fadeDown);
  EXPECT_TRUE(get<backgroundSound>("Loop3")->fadeDown);
  EXPECT_TRUE(get<backgroundSound>("Loop2")->fadeUp);
  // Minus 50 runs the clip backwards at fifty times its pace, so its 2 seconds are over in 0.04,
  // less than three frames.
  EXPECT_EQ(get<Animation>("BedAnim")->speed("PlayerInBed"), -50);
}

TEST_F(DayEndTest, OnlyTheFirstCaptureOfAGameZooms) {
  capture();
  frames(1);
  // Taken one frame into the capture; the drop is measured from here, not from 60.
  float start = cam()->fieldOfView;
  frames(10);
  // More than 10 degrees in 10 frames, so over one degree a frame.
  EXPECT_LT(cam()->fieldOfView, start - 10);
  untilNextDay();
  // stopFOV stays set after the day has ended, and that is what keeps later captures from zooming.
  EXPECT_TRUE(caught()->stopFOV);
  EXPECT_EQ(cam()->fieldOfView, 60);

  // The next day: shown again, caught again.
  obj("Player")->setActive(true);
  // Without this untilNextDay would return at once on the first day's count. It also makes the
  // count start from 0 again, hence the 1 expected at the end.
  get<dayOpeningProbe>("daysCountHolder")->seen = {};
  capture();
  frames(20);
  // capture raised startFOV again, yet after 20 frames the view is still at 60.
  EXPECT_EQ(cam()->fieldOfView, 60);
  untilNextDay();
  EXPECT_EQ(opening().starts, 1);  // the guard was lowered, so the second day end ran too
}

TEST_F(DayEndTest, TheZoomStopsAtThirtyDegrees) {
  // Only the zoom flag is raised, so no turn and no day end run alongside to put the view back to
  // 60.
  caught()->startFOV = true;
  seconds(1.0f);
  EXPECT_TRUE(caught()->stopFOV);
  EXPECT_FALSE(caught()->startFOV);
  // The zoom moves in whole frame steps and may overshoot 30, but by less than 2 degrees. Getting
  // down from 60 takes less than a second.
  EXPECT_LE(cam()->fieldOfView, 30);
  EXPECT_GT(cam()->fieldOfView, 28);
}

// A shown body means that he is not hiding, so flags left over on her are cleared within a frame.
// The second half makes sure that the clearing stops with the body hidden, or hiding under a bed
// would never last.
TEST_F(DayEndTest, WhileTheBodyIsShownHerHidingFlagsAreCleared) {
  her()->playerHidingUnderBed = her()->hidingUnderBed2 = her()->hidingInCar = true;
  frames(1);
  EXPECT_FALSE(her()->playerHidingUnderBed);
  EXPECT_FALSE(her()->hidingUnderBed2);
  EXPECT_FALSE(her()->hidingInCar);
  obj("Player")->setActive(false);  // under a bed the body is hidden and the flags hold
  her()->playerHidingUnderBed = true;
  frames(2);
  EXPECT_TRUE(her()->playerHidingUnderBed);
}

TEST_F(DayEndTest, TheCellarPrisonIsResetOnlyWhenHeWasInIt) {
  for (bool inPrison : {true, false}) {
    SCOPED_TRACE(inPrison ? "in the prison" : "elsewhere");
    // A fresh house for each pass, because the first one moves the characters, changes the prison
    // door's tag and switches the bars on.
    loadScene(kHouse);
    frames(1);
    her()->playerInPrison = inPrison;
    // Set in both passes: it must be cleared when he was in the prison and left alone when he was
    // not.
    her()->prisondoorClosed = true;
    capture();
    untilNextDay();
    EXPECT_EQ(her()->playerInPrison, false);
    EXPECT_EQ(her()->prisondoorClosed, !inPrison);
    // The capture itself does not decide this. The same day end hides the three prison objects in
    // one case and leaves them shown in the other.
    EXPECT_EQ(obj("CameraSee")->activeSelf(), !inPrison);
    EXPECT_EQ(obj("PrisonDoorTrigger")->activeSelf(), !inPrison);
    EXPECT_EQ(obj("PrisonGallerColliders")->activeSelf(), !inPrison);
    EXPECT_EQ(get<BoxCollider>("PrisonGaller")->enabled, inPrison);  // the bars are solid again
    // The door loses its locked tag only in the prison case; otherwise it keeps the one the scene
    // gave it.
    EXPECT_EQ(obj("prisonDoor")->tag(), inPrison ? "Untagged" : "prisondoorLocked");
  }
}

TEST_F(DayEndTest, ADeadlyFallFlashesAndEndsTheDay) {
  for (bool knockedOut : {false, true}) {
    SCOPED_TRACE(knockedOut ? "she lies knocked out" : "she is up");
    loadScene(kHouse);
    frames(1);
    her()->ragdollSpawn = knockedOut;
    get<playerCrawl>("Crouch")->PlayerHukarSig = true;  // he fell crouched
    // No frame runs between this call and the checks below, so everything up to the sequence's
    // first wait has to happen inside the call.
    caught()->startSequence(caught()->fallingDead());
    EXPECT_EQ(get<flashProbe>("GameController")->hits, 1);
    EXPECT_FALSE(get<playerCrawl>("Crouch")->PlayerHukarSig);
    // Standing up must not give the dead body its walking speeds back.
    EXPECT_EQ(fps()->forwardSpeed, 0);
    EXPECT_EQ(fps()->sidestepSpeed, 0);
    EXPECT_TRUE(camAnim()->isPlaying("PlayerDie"));
    EXPECT_FALSE(obj("Joystick")->activeSelf());
    EXPECT_TRUE(obj("CarButton")->activeSelf());  // the fall leaves the coffin and car buttons
    EXPECT_TRUE(get<pickUp>("Hand")->dropObject);
    // Set only when she lies knocked out, the one difference between the two passes.
    EXPECT_EQ(get<vetlaRestart>("GameController")->playerFallDead, knockedOut);
    EXPECT_FALSE(played("caught"));
    untilNextDay();
    EXPECT_EQ(opening().starts, 1);
    // The fall asks for the day end once, unlike a capture, which asks again on each frame of the
    // turn.
    EXPECT_EQ(end()->asked, 1);
  }
}

TEST_F(DayEndTest, FoundUnderABedTheDayEndsButHisSpeedsAndZoomStay) {
  // Values that occur neither in the scene nor among the 5, 4, 5 of the other day end, so any
  // write to them would show up. The view of 45 below serves the same purpose against 60.
  fps()->forwardSpeed = 2.5f;
  fps()->backwardSpeed = 1.5f;
  fps()->sidestepSpeed = 1.25f;
  cam()->fieldOfView = 45;
  obj("Player")->setActive(false);  // he lies under bed 1, looking at her
  obj("BedCam1Holder")->setActive(true);
  get<bedEyes>("BedCam1Holder/BedCam1")->lookAtVetla = true;
  her()->playerHidingUnderBed = her()->hidingUnderBed1 = her()->vetlaLookUnderBed = true;
  her()->huntPlayer = true;
  // Her cycle starts it on her own object.
  her()->startSequence(underBed()->EndDayUnderBed());
  float took = untilNextDay();
  // At least 5.2 seconds in all, or more than 312 frames.
  EXPECT_GT(took, 1.7f + 0.5f + 3.0f);
  EXPECT_EQ(opening().frame, houseReset().frame);
  EXPECT_EQ(fps()->forwardSpeed, 2.5f);
  EXPECT_EQ(fps()->backwardSpeed, 1.5f);
  EXPECT_EQ(fps()->sidestepSpeed, 1.25f);
  EXPECT_EQ(cam()->fieldOfView, 45);
  EXPECT_EQ(get<OverlayImage>("Joystick")->alpha(), 0.5f);
  // He is moved to the start position while hidden and is not shown by this day end.
  EXPECT_FALSE(obj("Player")->activeSelf());
  EXPECT_LT(distance(obj("Player")->transform().position(), Vec3{-5, 1.5f, -5}), 1e-4f);
  EXPECT_LT(distance(obj("VetlaParent")->transform().position(), Vec3{8, 0, 8}), 1e-4f);
  EXPECT_FALSE(her()->enabled());
  EXPECT_FALSE(her()->playerHidingUnderBed);
  EXPECT_FALSE(her()->hidingUnderBed1);
  EXPECT_FALSE(her()->vetlaLookUnderBed);
  EXPECT_FALSE(her()->huntPlayer);
  // The bed reset: the view back at its rest and the bed empty.
  EXPECT_FALSE(obj("BedCam1Holder")->activeSelf());
  EXPECT_FALSE(get<bedEyes>("BedCam1Holder/BedCam1")->lookAtVetla);
  // The house starts this component disabled, so the reset has switched it on.
  EXPECT_TRUE(get<bedEyes>("BedCam1Holder/BedCam1")->enabled());
  EXPECT_NEAR(obj("BedCam1Holder/BedCam1")->transform().localEulerAngles().y, 270, 1e-3);
  EXPECT_FALSE(get<bedButton>("Bed1Button")->PlayerHiding);
  EXPECT_FALSE(obj("Bed1Button")->activeSelf());
  EXPECT_TRUE(obj("AllBedButtons")->activeSelf());
  EXPECT_FALSE(obj("DropButton")->activeSelf());
  // The other day end clears these flags; this one only empties the beds.
  EXPECT_TRUE(get<coffinButton>("CoffinButton1")->PlayerHiding);  // coffins and car untouched
  EXPECT_TRUE(get<pickUp>("Hand")->dropObject);                   // set while he was shown
  EXPECT_FALSE(get<pickUp>("Hand")->playerTaken);
  EXPECT_FALSE(find("TrapHeld"));
  EXPECT_TRUE(get<Animation>("Door1")->isPlaying("InnerdoorClose"));
}

// Builds a scene with one object for each listed door, wires them all to a resetDay and checks
// which clip it picks for each.
TEST_F(DayEndTest, ClosingClipsFollowTheDoorKinds) {
  // field serves both as the name of the resetDay field and as the name of the object put into it.
  struct Door {
    const char* field;
    const char* clip;
  };
  // Numbers in the fields and in the clips do not match up: loda2 plays Loda1Close, loda3 plays
  // Loda2Close and kitchenDoor4 plays KitchenDoor1Close. A new door needs its own entry; its clip
  // cannot be worked out from its name.
  const Door doors[] = {{"door2", "InnerdoorClose"},
                        {"door6", "SmallDoorClose"},
                        {"door10", "SmallDoorClose"},
                        {"door8", "Garde1Close"},
                        {"loda2", "Loda1Close"},
                        {"loda12", "Loda1Close"},
                        {"loda3", "Loda2Close"},
                        {"loda10", "Loda2Close"},
                        {"kylDoor", "KylClose"},
                        {"kitchenDoor4", "KitchenDoor1Close"},
                        {"kitchenDoor5", "KitchenDoor2Close"},
                        {"vitrinDoor1", "VitrindoorVRLClose"},
                        {"vitrinDoor2", "VitrindoorVRRClose"},
                        {"vitrinDoor3", "VitrindoorHallLClose"},
                        {"vitrinDoor4", "VitrindoorHallClose"}};
  std::string objects, fields;
  for (const Door& d : doors) {
    // Each door carries all twelve closing clips, so a wrong choice would really play and leave
    // the expected one silent. Every object ends in a comma, which the Days object added after the
    // loop makes valid.
    objects +=
        std::string(R"({"name": ")") + d.field +
        R"(", "tag": "InnerdoorOpen", "components": [{"type": "Animation", "clips": [)" +
        R"("InnerdoorClose length 1", "SmallDoorClose length 1", "Garde1Close length 1", "Loda1Close length 1",
                "Loda2Close length 1", "KylClose length 1", "KitchenDoor1Close length 1", "KitchenDoor2Close length 1",
                "VitrindoorVRLClose length 1", "VitrindoorVRRClose length 1", "VitrindoorHallLClose length 1",
                "VitrindoorHallClose length 1"]}]},)";
    // For door2 this adds , "door2": "door2" and the leading comma joins it to the type entry in
    // front.
    fields += std::string(", \"") + d.field + "\": \"" + d.field + "\"";
  }
  loadScene(R"({"objects": [)" + objects + R"({"name": "Days", "components": [{"type": "resetDay")" + fields +
            "}]}]}");
  frames(1);
  get<resetDay>("Days")->resetDays();  // the unwired doors are skipped
  for (const Door& d : doors) {
    // Checked with no frame in between, so the clips must start inside the resetDays call itself.
    EXPECT_TRUE(get<Animation>(d.field)->isPlaying(d.clip)) << d.field;
    EXPECT_EQ(obj(d.field)->tag(), "InnerdoorOpen");  // the door's state stays with its controller
  }
}
