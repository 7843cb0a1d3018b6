// The cellar cell on a small scene: the camera's view volume, its lamp and the cell door
// volume, with her and the player as kinematic boxes moved by script.
#include "enemies/EnemyAIVetla.h"
#include "enemies/prison_camera.h"
#include "engine/audio/audio_service.h"
#include "interaction/pickUp.h"
#include "mechanisms/prisonDoorOpenClose.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Builds one more object to append to kCell, which leaves its array open; hence the leading comma.
// The extra text lands after the components array, so it must be object-level fields such as
// children. The body starts at (50, 0, 50), clear of both volumes, and being kinematic without
// gravity it stays where a test puts it.
std::string body(const char* name, const char* tag, const std::string& extra = "") {
  return std::string(R"(, {"name": ")") + name + R"(", "tag": ")" + tag +
         R"(", "position": [50, 0, 50], "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
           {"type": "Rigidbody", "isKinematic": true, "useGravity": false}])" +
         extra + "}";
}

// Camera volume at the origin, door volume at x = 10; the four noise makers and the door
// trigger start hidden, as in the house.
const char* kCell = R"({"objects": [
  {"name": "Vetla", "tag": "vetla", "position": [60, 0, 60], "components": [
    {"type": "EnemyAIVetla", "enabled": false},
    {"type": "CapsuleCollider", "radius": 0.7, "height": 2.8, "isTrigger": true}],
   "children": [{"name": "VetlaHitHead", "tag": "vetla", "position": [0, 1.0, 0.4], "components": [
     {"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "isTrigger": true},
     {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]},
  {"name": "Lamp", "components": [{"type": "MeshRenderer", "texture": "off"}, {"type": "AudioSource"},
    {"type": "camLampBlink", "red": "lampRed", "grey": "lampGrey", "pipljud": "beep"}]},
  {"name": "prisonDoor", "components": [
    {"type": "Animation", "clips": ["prisondoorClose length 1", "prisondoorOpen length 1"]},
    {"type": "prisonDoorOpenClose"}]},
  {"name": "doorTrigger", "active": false},
  {"name": "PlankaVind"}, {"name": "Plank1"}, {"name": "Plank2"},
  {"name": "noiceObjects", "children": [
    {"name": "noice1", "active": false}, {"name": "noice2", "active": false},
    {"name": "noice3", "active": false}, {"name": "noice4", "active": false}]},
  {"name": "CamSee", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true},
    {"type": "cameraSeeTrigger", "noiceObject1": "noiceObjects/noice1", "noiceObject2": "noiceObjects/noice2",
     "noiceObject3": "noiceObjects/noice3", "noiceObject4": "noiceObjects/noice4", "Vetla": "Vetla",
     "player": "Player", "doorTrigger": "doorTrigger", "planka1": "Plank1", "planka2": "Plank2",
     "cameraAlarm": "Lamp", "prisonDoor": "prisonDoor"}]},
  {"name": "DoorVolume", "position": [10, 0, 0], "components": [
    {"type": "BoxCollider", "size": [3, 4, 3], "isTrigger": true},
    {"type": "vetlaClosePrisondoor", "prisonDoor": "prisonDoor", "vetla": "Vetla",
     "noiceObjects": "noiceObjects", "camSound": "Lamp"}]})";

class PrisonTest : public EngineTest {
 protected:
  // The base set-up comes first because dir and the engine are used here. The beep file is written
  // before the scene loads, so the lamp's sound name has a file behind it. The last string closes
  // the array and object that kCell left open.
  void SetUp() override {
    EngineTest::SetUp();
    test::writeFile(dir + "/content/sounds/beep.sfx", "length 0.1\nrate 8000\nvoice sine 880\n  gain 0.3\n");
    loadScene(
        std::string(kCell) +
        body("Player", "Player", R"(, "children": [{"name": "Hand", "components": [{"type": "pickUp"}]}])") +
        body("Box", "Untagged") + "]}");
  }
  // Jumps straight to the point without crossing what lies between, then runs two steps so the
  // trigger callbacks have happened on return. Each call therefore also adds 0.04 s to any running
  // timer.
  void moveTo(const char* name, Vec3 p) {
    obj(name)->transform().setPosition(p);
    frames(2, 0.02f);
  }
  // Adding a half rounds to the nearest step: 0.52 / 0.02 may come out just under 26 in floats,
  // and plain truncation would then run 25.
  void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  camLampBlink* lamp() { return get<camLampBlink>("Lamp"); }
  // Reads the object's own flag, not its parents': a noise maker can count as shown while
  // noiceObjects is hidden.
  bool shown(const char* path) { return obj(path)->activeSelf(); }
  // Counts one-shot plays from the lamp's own source since the start of the test, so the totals
  // grow and other sounds do not disturb them.
  int beeps() {
    int n = 0;
    for (const PlayRecord& r : AudioService::of(engine.get())->recent())
      if (r.oneShot && r.source == get<AudioSource>("Lamp")->handle()) ++n;
    return n;
  }
};

}  // namespace

TEST_F(PrisonTest, WalkingIntoViewLocksTheCellAndShowsTheNoiseMakersInTurn) {
  // The box has the same collider and body as the player but another tag, so shape alone cannot
  // set off the camera.
  moveTo("Box", {0, 0, 0});
  EXPECT_FALSE(get<cameraSeeTrigger>("CamSee")->camSee);  // only the player sets it off
  moveTo("Player", {0, 0, 0});
  EXPECT_TRUE(her()->playerInPrison);
  EXPECT_TRUE(her()->playerHiding);
  EXPECT_TRUE(get<pickUp>("Player/Hand")->playerInPrison);
  EXPECT_TRUE(shown("doorTrigger"));
  EXPECT_TRUE(get<Animation>("prisonDoor")->isPlaying("prisondoorClose"));
  EXPECT_TRUE(get<prisonDoorOpenClose>("prisonDoor")->doorLocked);
  EXPECT_FALSE(shown("Plank1"));  // "PlankaVind" exists
  EXPECT_TRUE(shown("Plank2"));   // "PlankaVind2" does not
  auto* cam = get<cameraSeeTrigger>("CamSee");
  EXPECT_TRUE(cam->camSee && cam->camActivated && cam->doorClosed);
  EXPECT_TRUE(shown("noiceObjects/noice1"));
  EXPECT_FALSE(shown("noiceObjects/noice2"));
  // The timer began inside the move above, so it now stands between 14.9 and 14.94 s, just short
  // of the 15 s step.
  seconds(14.9f);
  EXPECT_FALSE(shown("noiceObjects/noice2"));
  seconds(0.2f);
  EXPECT_TRUE(shown("noiceObjects/noice2"));
  EXPECT_FALSE(shown("noiceObjects/noice3"));
  // About 30.1 s since he came into view, past the second 15 s step but not the third.
  seconds(15.0f);
  EXPECT_TRUE(shown("noiceObjects/noice3"));
  EXPECT_FALSE(shown("noiceObjects/noice4"));
  EXPECT_FALSE(lamp()->soundOff);
  // About 45.1 s in all: the last noise maker appears and the lamp falls silent at the same step.
  seconds(15.0f);
  EXPECT_TRUE(shown("noiceObjects/noice4"));
  EXPECT_TRUE(lamp()->soundOff);
}

TEST_F(PrisonTest, TheCameraFiresOnceAndHerComingInClearsTheCage) {
  moveTo("Player", {0, 0, 0});
  // He has to leave first, or coming back would not count as a new entry.
  moveTo("Player", {30, 0, 30});
  // The door animation and the cage flag still carry the first entry's result; both are cleared so
  // that a second firing would show.
  get<Animation>("prisonDoor")->stop();
  her()->playerInPrison = false;
  moveTo("Player", {0, 0, 0});
  EXPECT_FALSE(her()->playerInPrison);  // camSee: no second time
  EXPECT_FALSE(get<Animation>("prisonDoor")->isPlaying("prisondoorClose"));
  // Set again by hand, so the false below can only come from her entry.
  her()->playerInPrison = true;
  moveTo("Vetla", {0, 0, 0});
  EXPECT_FALSE(her()->playerInPrison);
}

TEST_F(PrisonTest, TheLampBlinksAndBeepsOnceASecondUntilItsSoundIsOff) {
  moveTo("Player", {0, 0, 0});  // sets startBlink
  auto* look = get<MeshRenderer>("Lamp");
  EXPECT_EQ(look->texture, "lampGrey");
  // Grey lasts about half a second, then red comes with the beep. The extra 0.02 s puts the check
  // just past the change.
  seconds(0.52f);
  EXPECT_EQ(look->texture, "lampRed");
  EXPECT_EQ(beeps(), 1);
  seconds(0.52f);
  EXPECT_EQ(look->texture, "lampGrey");  // the next blink has begun
  // About 3.04 s in, with red phases starting near 0.5, 1.5 and 2.5 s, which makes three beeps.
  seconds(2.0f);
  EXPECT_EQ(beeps(), 3);
  lamp()->soundOff = true;
  // Long enough for three more blinks, had the lamp gone on.
  seconds(3.0f);
  EXPECT_EQ(look->texture, "lampGrey");
  EXPECT_EQ(beeps(), 3);
  EXPECT_FALSE(lamp()->startBlink);  // the blink has ended on grey
}

TEST_F(PrisonTest, HerFirstVisitAtTheDoorStartsHerGloatingSearch) {
  moveTo("Player", {0, 0, 0});
  // Raised so that the visit has something to clear.
  her()->vetlaHearObject = true;
  // Two of her colliders enter at once, yet this must count as one visit, since a second would
  // clear prisondoorClosed.
  moveTo("Vetla", {10, 0, 0});  // her body and her head volume both enter
  EXPECT_TRUE(her()->prisondoorClosed);
  EXPECT_FALSE(her()->vetlaHearObject);
  EXPECT_TRUE(her()->startTimerSearch);
  EXPECT_FLOAT_EQ(her()->timerSearch, 4.0f);
  EXPECT_FALSE(shown("noiceObjects"));
  // Far too early for the camera's 45 s sequence to have done this, so the silence comes from the
  // door volume.
  EXPECT_TRUE(lamp()->soundOff);
  // A later visit clears the flag.
  moveTo("Vetla", {60, 0, 60});
  // Stepping out to (60, 0, 60) first is what makes this a new entry.
  moveTo("Vetla", {10, 0, 0});
  EXPECT_FALSE(her()->prisondoorClosed);
}

TEST_F(PrisonTest, SeeingThePlayerAtTheDoorSheDoesNothingAndReopensTheWay) {
  auto* door = get<vetlaClosePrisondoor>("DoorVolume");
  door->doorClosed = true;
  // The scene gives her no eye component, so the flag stays as set here through the steps that
  // follow.
  her()->seePlayer = true;
  moveTo("Vetla", {10, 0, 0});
  // A visit with him in sight does not use up the first one.
  EXPECT_FALSE(door->firstTime);
  EXPECT_FALSE(her()->prisondoorClosed);
  EXPECT_FALSE(door->doorClosed);  // while she stays and sees him
}

TEST_F(PrisonTest, AfterThePlayerWalksOutHerVisitsChangeNothing) {
  // Set by hand instead of through the camera volume, so the door volume alone is shown to clear
  // them.
  her()->playerInPrison = her()->playerHiding = true;
  moveTo("Player", {10, 0, 0});
  auto* door = get<vetlaClosePrisondoor>("DoorVolume");
  EXPECT_TRUE(door->playerEscaped);
  EXPECT_FALSE(her()->playerInPrison);
  EXPECT_FALSE(her()->playerHiding);
  // He still stands in the volume when she arrives; playerEscaped is already set, so her entry
  // starts no search.
  moveTo("Vetla", {10, 0, 0});
  EXPECT_FALSE(door->firstTime);
  EXPECT_FALSE(her()->prisondoorClosed);
}
