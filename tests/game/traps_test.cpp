// Bear traps on a small room: a floor, her, the player's body with its controls, and one trap
// lying armed at the origin. The ways a trap snaps and the ones that must not, its clean-up, the
// removal by the 2-s hold, and the two blood overlays' fades.
#include <string>

#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "mechanisms/BearTrap.h"
#include "mechanisms/playerInBeartrap.h"
#include "mechanisms/removeBeartrap.h"
#include "mechanisms/seeBearTrap.h"
#include "noise/noise_marker.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/fps_controller.h"
#include "player/player_crawl.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The removal button at (0.5, 0.3), 0.1 of the screen across (1280 x 720).
const Vec2 kOnButton{640, 216};
// The button is 0.1 of 1280 pixels wide around x = 640, so it spans 576 to 704 and x = 100 falls
// well outside it.
const Vec2 kOffButton{100, 600};

// The text stops before its closing brackets so that room() can append more objects. Her AI, her
// eye and the crouch control are disabled, so their own updates cannot overwrite the flags and the
// seeRange of 60 that the tests compare. The clip names snap, clank and pry must match the sound
// files written in SetUp, and the floor's top lies at y = 0.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "tag": "golv", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "position": [0, 2, 8], "components": [{"type": "BoxCollider", "size": [10, 4, 1]}]},
  {"name": "VetlaParent", "position": [15, 0, 15], "components": [{"type": "EnemyAIVetla", "enabled": false}],
    "children": [{"name": "VetlaEyes", "components": [{"type": "EnemyEye", "enabled": false, "seeRange": 60}]}]},
  {"name": "GameController", "components": [{"type": "playerInBeartrap", "bloodScreen": "TrapBlood",
    "bloodScreenTexture": "TrapBlood", "bloodScreenHit": "HitBlood", "bloodScreenHitTexture": "HitBlood"}]},
  {"name": "TrapBlood", "components": [{"type": "OverlayImage", "color": [0.5, 0.1, 0.1, 0]}]},
  {"name": "HitBlood", "components": [{"type": "OverlayImage", "color": [0.5, 0.1, 0.1, 0]}]},
  {"name": "Player", "tag": "Player", "position": [0, 1.4, -4],
    "components": [{"type": "CharacterController", "height": 2.76, "radius": 0.5},
                   {"type": "FPSControllerNEW", "enabled": false, "forwardSpeed": 5, "backwardSpeed": 4, "sidestepSpeed": 5}],
    "children": [{"name": "CameraShakeAnim", "position": [0, 0.786, 0], "children": [
      {"name": "Main Camera", "components": [{"type": "Footsteps"}], "children": [
        {"name": "seeBearTrapRay", "components": [{"type": "seeBearTrap", "button": "trapButtonGUI",
          "removeBar": "removeBar", "SeeRay": "Player/CameraShakeAnim/Main Camera/seeBearTrapRay",
          "player": "Player", "joystick": "JoystickParent", "crawlButton": "CrouchButtonParent",
          "allBedButtons": "AllBedButtons", "removeBeartrapSound": "pry"}]}]}]}]},
  {"name": "JoystickParent"},
  {"name": "CrouchButtonParent", "children": [{"name": "PlayerHukarSigButton",
    "components": [{"type": "playerCrawl", "enabled": false}]}]},
  {"name": "AllBedButtons"},
  {"name": "trapButtonGUI", "position": [0.5, 0.3, 10], "scale": [0.1, 0.1, 1], "components": [
    {"type": "OverlayImage", "enabled": false},
    {"type": "removeBeartrap", "removeBar": "removeBar", "rayHolder": "Player/CameraShakeAnim/Main Camera/seeBearTrapRay"}]},
  {"name": "removeBar", "components": [{"type": "UIImage", "fillAmount": 0}]},
  {"name": "Trap", "tag": "beartrap", "components": [
    {"type": "Rigidbody", "mass": 4}, {"type": "BoxCollider", "center": [0, 0.04, 0], "size": [0.9, 0.08, 0.9]},
    {"type": "Animation", "clips": ["Beartrap length 0.12"]}, {"type": "AudioSource"},
    {"type": "BearTrap", "spawnObject": "TempNavObjects", "ObjectLjud": "snap", "BeartrapOnFloor": "clank"}],
    "children": [{"name": "TrapTrigger", "position": [0, 0.25, 0], "scale": [1, 0.6, 1], "layer": 8,
      "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, -0.05, 0]}]}]})";

// A scene test calls room() first, usually waits a second for the trap to come to rest, then acts
// through the helpers and reads the components' state.
class TrapTest : public EngineTest {
 protected:
  // The base set-up runs first, because the sounds and the prefab are written into the content it
  // prepares. All of this must be in place before room() loads a scene that names them.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* c : {"snap", "clank", "pry"})
      test::writeFile(dir + "/content/sounds/" + c + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
    writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject"})");
  }
  // An extra object has to begin with a comma, since it is appended to an unfinished list. The
  // single frame lets the components start before a test changes their fields.
  void room(const std::string& extra = "") {
    loadScene(kRoom + extra + "]}");
    frames(1);
  }
  // These helpers look the component up again at each call. Tests that loop over cases load a new
  // scene each time, so a pointer kept from an earlier round would belong to the old scene.
  BearTrap* trap() { return get<BearTrap>("Trap"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("VetlaParent"); }
  FPSControllerNEW* body() { return get<FPSControllerNEW>("Player"); }
  playerInBeartrap* blood() { return get<playerInBeartrap>("GameController"); }
  UIImage* bar() { return get<UIImage>("removeBar"); }
  OverlayImage* button() { return get<OverlayImage>("trapButtonGUI"); }
  // Asking also consumes the record: a second call answers only for what was played since the
  // first. Tests use this to forget an earlier sound by calling it and ignoring the result.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  bool shown(const char* path) { return obj(path)->activeInHierarchy(); }
  // Converts to frames at 60 per second. The added 0.5 rounds to the nearest frame, so 0.7 s gives
  // 42 frames even if the product comes out slightly below 42.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The player's feet onto the plate, the way a walk would bring them.
  void stepIn() {
    // The controller is 2.76 high, so its feet are 1.38 below its centre: 1.45 - 1.38 = 0.07, just
    // under the plate's top at 0.08. The two frames give physics time to notice the overlap.
    obj("Player")->transform().setPosition({0, 1.45f, 0.2f});
    frames(2);
  }
  // From the default height of 0.8 the 0.2 box needs under 0.4 s to reach the plate, so callers
  // must let time pass before they look for a snap.
  void dropItem(const std::string& tag, float x = 0, float y = 0.8f) {
    GameObject* item = createObject("Item");
    item->setTag(tag);
    item->transform().setPosition({x, y, 0});
    item->addComponent<Rigidbody>()->mass = 0.5f;
    item->addComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  }
  // The ray starts about 1.45 + 0.786 = 2.24 above the floor. Tilted 5 degrees off vertical it
  // lands about 0.2 ahead of the player, near z = 0.4, still on the plate that ends at 0.45.
  void lookDown() {
    GameObject* ray = obj("Player/CameraShakeAnim/Main Camera/seeBearTrapRay");
    ray->transform().setRotation(Quat::euler(85, 0, 0));
    frames(1);
  }
  // Every phase uses finger 1, so a Began, a Moved and an Ended are read as one continuous touch.
  void press(Vec2 at, TouchPhase phase) { InputService::of(engine.get())->scriptTouch(1, at, phase); }
};

// ---- the three ways it snaps -------------------------------------------------------------------

enum class Way { Player, Item, Shot };
// One way of springing the trap with the state it must leave. A negative secondsLeft marks the
// case without a countdown and sends the test to its playerStuck check.
struct SnapCase {
  const char* name;
  Way way;
  float secondsLeft;  // its countdown afterwards (the player's stops)
  const char* tag;    // its tag afterwards
};
const SnapCase kSnaps[] = {
    {"player steps in", Way::Player, -1, "BearTrapActivated"},
    {"a vase falls in", Way::Item, 20, "beartrap"},
    {"a shot", Way::Shot, 10, "beartrap"},
};

TEST_F(TrapTest, EachWayOfSnappingShutsItCallsHerAndSetsItsCountdown) {
  for (const SnapCase& c : kSnaps) {
    SCOPED_TRACE(c.name);
    room();
    seconds(1);  // lands and settles
    // Her search is set running beforehand; otherwise the checks that the snap calls it off would
    // pass on fields that were already clear.
    her()->VetlaSearching = her()->startTimerSearch = true;
    her()->timerSearch = 5;
    if (c.way == Way::Player)
      stepIn();
    else if (c.way == Way::Item)
      dropItem("vas");
    else
      trap()->beartrapShot = true;
    // The item needs time to fall, while a shot is a request flag that the trap takes up, and
    // clears, in its next frame.
    if (c.way == Way::Item) seconds(0.6f);
    if (c.way == Way::Shot) frames(1);

    ASSERT_TRUE(obj("Trap"));
    EXPECT_TRUE(trap()->beartrapOn);
    EXPECT_FALSE(trap()->beartrapShot);
    EXPECT_TRUE(get<Rigidbody>("Trap")->isKinematic);
    EXPECT_TRUE(played("snap"));
    EXPECT_EQ(obj("Trap")->tag(), c.tag);
    // She is called to it, her search called off.
    EXPECT_TRUE(her()->vetlaHearObject);
    EXPECT_FALSE(her()->VetlaSearching);
    EXPECT_FALSE(her()->startTimerSearch);
    EXPECT_FLOAT_EQ(her()->timerSearch, 0);
    GameObject* marker = find(noise::kMarkerName);
    ASSERT_TRUE(marker);
    EXPECT_LT(distance(marker->transform().position(), obj("Trap")->transform().position()), 0.01f);
    if (c.secondsLeft > 0) {
      // The tolerance covers the item's 0.6 s wait, part of which the trap has already counted
      // down.
      EXPECT_NEAR(trap()->timer, c.secondsLeft, 0.7f);
      EXPECT_FALSE(trap()->playerStuck);
      // Gone when its time is up.
      seconds(c.secondsLeft - 0.7f);
      // For the shot, 10 - 0.7 = 9.3 s have passed and about 0.7 s remain, so the trap is still
      // there; the further second takes it past zero.
      EXPECT_TRUE(obj("Trap"));
      seconds(1.0f);
      EXPECT_FALSE(find("Trap"));
    } else {
      EXPECT_TRUE(trap()->playerStuck);
    }
  }
}

TEST_F(TrapTest, CaughtThePlayerStandsStillWithoutControlsAndSheSeesHimFar) {
  room();
  seconds(1);
  // He is made to crouch first, so that the check below shows the trap ending the crouch.
  get<playerCrawl>("CrouchButtonParent/PlayerHukarSigButton")->PlayerHukarSig = true;
  stepIn();
  EXPECT_EQ(body()->forwardSpeed, 0);
  EXPECT_EQ(body()->backwardSpeed, 0);
  EXPECT_EQ(body()->sidestepSpeed, 0);
  EXPECT_FLOAT_EQ(get<CharacterController>("Player")->height, 2.31f);
  EXPECT_FALSE(get<playerCrawl>("CrouchButtonParent/PlayerHukarSigButton")->PlayerHukarSig);
  EXPECT_FALSE(shown("JoystickParent"));
  EXPECT_FALSE(shown("CrouchButtonParent"));
  EXPECT_FALSE(shown("AllBedButtons"));
  // The eye compares squared distances, so going from 60 to 200 lengthens her sight from about 7.7
  // to 14.1 units.
  EXPECT_FLOAT_EQ(get<EnemyEye>("VetlaParent/VetlaEyes")->seeRange, 200);
  EXPECT_TRUE(blood()->bloodON);
  EXPECT_TRUE(shown("TrapBlood"));
  EXPECT_NEAR(get<OverlayImage>("TrapBlood")->alpha(), 0.5f, 0.01f);
  // No countdown while he is held: still there long after the armed trap's 120 s.
  seconds(125);
  EXPECT_TRUE(find("Trap"));
}

TEST_F(TrapTest, KnockedOutSheKeepsHerSightRangeWhenTheTrapCatchesHim) {
  for (bool byGun : {true, false}) {
    SCOPED_TRACE(byGun ? "shot" : "dart");
    room();
    seconds(1);
    (byGun ? her()->hitByGun : her()->hitByArrow) = true;
    stepIn();
    EXPECT_TRUE(trap()->playerStuck);
    EXPECT_FLOAT_EQ(get<EnemyEye>("VetlaParent/VetlaEyes")->seeRange, 60);
  }
}

// ---- and the ways it must not ------------------------------------------------------------------

TEST_F(TrapTest, ASprungTrapNeverSnapsAgainOnlyItsLandingSoundRepeats) {
  room();
  seconds(1);
  // Springing it by a shot leaves it shut with nobody held, which is the state that the step, the
  // hammer and the direct call below must not change.
  trap()->beartrapShot = true;
  frames(1);
  const float left = trap()->timer;
  played("snap");  // consumed
  // With the first marker gone, one found later could only come from a second snap.
  destroy(find(noise::kMarkerName));
  stepIn();
  dropItem("hammer", 0, 1.5f);
  seconds(0.8f);
  // Called directly while nobody is held: the tag, the countdown and the player's speeds must stay
  // as they are.
  trap()->beartrapDestroyed();
  EXPECT_FALSE(trap()->playerStuck);
  EXPECT_EQ(obj("Trap")->tag(), "beartrap");
  EXPECT_FALSE(played("snap"));
  EXPECT_FALSE(find(noise::kMarkerName));
  EXPECT_LT(trap()->timer, left);  // counting down as before, never reset
  EXPECT_EQ(body()->forwardSpeed, 5);
  // Lifted and dropped, it clanks on the floor again.
  get<Rigidbody>("Trap")->setKinematic(false);
  // Discards the clank from the first landing, so the check at the end can only be met by the new
  // one. The trap had to be made non-kinematic first, because the snap pins it in place.
  played("clank");
  obj("Trap")->transform().setPosition({3, 0.8f, 0});
  seconds(1);
  EXPECT_TRUE(played("clank"));
}

TEST_F(TrapTest, AnUnstartedTrapHerBodyAndTheFloorSpringNothing) {
  // Her volume starts at x = 3, clear of the trap, and is moved over it only after the landing has
  // been heard.
  room(R"(,
    {"name": "HerVolume", "tag": "vetla", "position": [3, 1, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider", "isTrigger": true}]})");
  seconds(1);
  EXPECT_TRUE(played("clank"));  // it landed on the floor
  // Her body walks over it.
  obj("HerVolume")->transform().setPosition({0, 1, 0});
  frames(3);
  EXPECT_FALSE(trap()->beartrapOn);
  // A trap whose start has not run yet holds nobody.
  trap()->timerStart = false;
  // He now stands on the plate just as in the catching tests; the cleared timerStart is the
  // difference that keeps the trap open.
  stepIn();
  EXPECT_FALSE(trap()->beartrapOn);
  EXPECT_EQ(obj("Trap")->tag(), "beartrap");
  EXPECT_FALSE(played("snap"));
  EXPECT_FALSE(find(noise::kMarkerName));
  EXPECT_EQ(body()->forwardSpeed, 5);
}

TEST_F(TrapTest, AnItemBesideItsEdgeLeavesItArmedAndOneFallingInSpringsIt) {
  room(R"(,
    {"name": "Beside", "tag": "vas", "position": [0.6, 0.1, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})");
  seconds(1);
  EXPECT_FALSE(trap()->beartrapOn);
  // The item's near face moves from x = 0.5 to 0.45, the edge of the 0.9 wide plate. That 5 cm is
  // what separates an armed trap from a sprung one.
  obj("Beside")->transform().setPosition({0.55f, 0.1f, 0});
  frames(3);
  EXPECT_TRUE(trap()->beartrapOn);
}

TEST_F(TrapTest, EveryCarriedItemTagSpringsItAndNoOtherTagDoes) {
  // The rule is asked directly, without loading a scene. A tag added to or dropped from the
  // accepted set belongs in one of these two lists.
  for (const char* tag : {"vas", "vas2", "hammer", "hanglockkey", "exitkey", "avbitare", "safekey",
                          "weaponkey", "armborst", "arrow", "screwdriver", "plankawalk", "battery", "kugg1",
                          "kugg2", "melon", "playhousekey", "shotgun"})
    EXPECT_TRUE(BearTrap::springsOnItem(tag)) << tag;
  for (const char* tag :
       {"teddy", "ammo", "carkey", "tb1", "Untagged", "golv", "vetla", "Player", "noiseobject"})
    EXPECT_FALSE(BearTrap::springsOnItem(tag)) << tag;
}

TEST_F(TrapTest, WithOnlyAStaleOldMarkerTheSnapRemovesItAndLaysNone) {
  room();
  seconds(1);
  GameObject* stale = createObject(noise::kOldMarkerName);
  (void)stale;
  // Laying no marker must not silence the snap: the trap still shuts, sounds and calls her.
  trap()->beartrapShot = true;
  frames(1);
  EXPECT_TRUE(trap()->beartrapOn);
  EXPECT_TRUE(played("snap"));
  EXPECT_FALSE(find(noise::kOldMarkerName));
  EXPECT_FALSE(find(noise::kMarkerName));
  EXPECT_TRUE(her()->vetlaHearObject);
}

TEST_F(TrapTest, ASnapWhileAMarkerLivesReplacesItAndTheOldOneGoesHalfASecondLater) {
  room();
  seconds(1);
  createObject(noise::kMarkerName);
  trap()->beartrapShot = true;
  frames(1);
  // Both names must exist right after the snap. The earlier marker lives on briefly under the old
  // name, and 0.6 s later, past its half second, only the new one is left.
  ASSERT_TRUE(find(noise::kOldMarkerName));
  ASSERT_TRUE(find(noise::kMarkerName));
  seconds(0.6f);
  EXPECT_FALSE(find(noise::kOldMarkerName));
  EXPECT_TRUE(find(noise::kMarkerName));
}

TEST_F(TrapTest, AnArmedTrapRemovesItselfAfterTwoMinutes) {
  room();
  // One second short of the 120 s it must still lie there; the next 1.5 s take it to about 120.5.
  seconds(119);
  EXPECT_TRUE(find("Trap"));
  seconds(1.5f);
  EXPECT_FALSE(find("Trap"));
}

// ---- the removal -------------------------------------------------------------------------------

TEST_F(TrapTest, HoldingTheButtonTwoSecondsFreesHimReleasedEarlyTheBarDrainsTwiceAsFast) {
  room();
  seconds(1);
  stepIn();
  ASSERT_TRUE(trap()->playerStuck);
  // Being caught is not enough to show the button; the ray must also be on the trap, which
  // lookDown() arranges.
  EXPECT_FALSE(button()->isEnabled());
  lookDown();
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_TRUE(get<removeBeartrap>("trapButtonGUI")->seeTrap);

  press(kOnButton, TouchPhase::Began);
  seconds(1);
  // A full bar takes 2 s, so one second gives 0.5. After the release it drains by 1 per second:
  // 0.25 s later it is at 0.25, and the next 0.3 s would pass zero, where it has to stop exactly.
  EXPECT_NEAR(bar()->fillAmount(), 0.5f, 0.03f);
  press(kOnButton, TouchPhase::Ended);
  frames(1);
  EXPECT_FALSE(get<removeBeartrap>("trapButtonGUI")->PressButton);
  seconds(0.25f);
  EXPECT_NEAR(bar()->fillAmount(), 0.25f, 0.04f);
  seconds(0.3f);
  EXPECT_EQ(bar()->fillAmount(), 0);
  EXPECT_TRUE(find("Trap"));
  EXPECT_EQ(body()->forwardSpeed, 0);

  press(kOnButton, TouchPhase::Began);
  // The second hold starts from an empty bar and needs its whole 2 s: the trap remains at 1.9 s
  // and is gone at 2.1 s.
  seconds(1.9f);
  EXPECT_TRUE(find("Trap"));
  seconds(0.2f);
  EXPECT_FALSE(find("Trap"));
  press(kOnButton, TouchPhase::Ended);
  frames(1);
  // The speeds and the height must return to the values given in the scene text, 5, 4, 5 and 2.76.
  EXPECT_EQ(body()->forwardSpeed, 5);
  EXPECT_EQ(body()->backwardSpeed, 4);
  EXPECT_EQ(body()->sidestepSpeed, 5);
  EXPECT_FLOAT_EQ(get<CharacterController>("Player")->height, 2.76f);
  EXPECT_TRUE(shown("JoystickParent"));
  EXPECT_TRUE(shown("CrouchButtonParent"));
  EXPECT_TRUE(shown("AllBedButtons"));
  EXPECT_FALSE(button()->isEnabled());
  EXPECT_EQ(bar()->fillAmount(), 0);
  EXPECT_TRUE(played("pry"));
}

TEST_F(TrapTest, LookingAwayAtTheFloorOrAtNothingEmptiesTheBarAndCancelsTheHold) {
  // A ray that meets something other than the trap and a ray that meets nothing are separate
  // cases, and both must cancel the removal.
  for (bool atNothing : {false, true}) {
    SCOPED_TRACE(atNothing ? "nothing" : "floor");
    room();
    seconds(1);
    stepIn();
    lookDown();
    press(kOnButton, TouchPhase::Began);
    seconds(1);
    ASSERT_GT(bar()->fillAmount(), 0.4f);
    GameObject* ray = obj("Player/CameraShakeAnim/Main Camera/seeBearTrapRay");
    // Down beside the trap onto the floor, or up over the wall into the open.
    ray->transform().setRotation(atNothing ? Quat::euler(-60, 0, 0) : Quat::euler(40, 0, 0));
    frames(2);
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(bar()->fillAmount(), 0);
    EXPECT_FALSE(get<seeBearTrap>("Player/CameraShakeAnim/Main Camera/seeBearTrapRay")->destroyTrap);
    // Back at the trap, still pressing: it starts from empty.
    lookDown();
    // Starting from empty, 1.5 s fill at most 0.75 of the bar. Had the earlier 0.5 been kept, the
    // bar would have been full after one more second and the trap gone.
    seconds(1.5f);
    EXPECT_TRUE(find("Trap"));
    // The finger is lifted so that the next round does not begin with a touch still held.
    press(kOnButton, TouchPhase::Ended);
    frames(1);
  }
}

TEST_F(TrapTest, AFingerThatSlidesOffTheButtonAndLiftsLetsItGo) {
  room();
  seconds(1);
  stepIn();
  lookDown();
  press(kOnButton, TouchPhase::Began);
  seconds(0.5f);
  // The finger leaves the button before it lifts, so the release arrives at a place where the
  // button is not. The hold must end all the same.
  press(kOffButton, TouchPhase::Moved);
  frames(1);
  press(kOffButton, TouchPhase::Ended);
  frames(2);
  EXPECT_FALSE(get<removeBeartrap>("trapButtonGUI")->PressButton);
  // Three seconds exceed the 2 s needed, so a press that had stuck would have removed the trap by
  // now.
  seconds(3);
  EXPECT_TRUE(find("Trap"));
  EXPECT_EQ(bar()->fillAmount(), 0);
}

// ---- the blood overlays ------------------------------------------------------------------------

TEST_F(TrapTest, TheTrapOverlayFadesOverAbout24sTheHitOverlayOverAbout6s) {
  struct Case {
    const char* name;
    bool trapFlash;
    const char* image;
    float gone;  // (0.5 - 0.02) / rate
  };
  // The rates follow from the times: 0.48 / 24 = 0.02 per second for the trap and 0.48 / 6 = 0.08
  // for the hit. Halfway, both have lost 0.24 and stand at 0.26.
  for (const Case& c : {Case{"trap", true, "TrapBlood", 24}, Case{"hit", false, "HitBlood", 6}}) {
    SCOPED_TRACE(c.name);
    room();
    // Hidden first, so that being shown afterwards proves the call switched the image on.
    obj(c.image)->setActive(false);
    if (c.trapFlash)
      blood()->playerStuck();
    else
      blood()->playerHit();
    EXPECT_TRUE(shown(c.image));
    EXPECT_FLOAT_EQ(get<OverlayImage>(c.image)->alpha(), 0.5f);
    seconds(c.gone / 2);
    EXPECT_NEAR(get<OverlayImage>(c.image)->alpha(), 0.26f, 0.01f);
    // Checks 0.2 s before and 0.2 s after the alpha reaches 0.02, where the image is switched off
    // instead of fading to zero.
    seconds(c.gone / 2 - 0.2f);
    EXPECT_TRUE(shown(c.image));
    seconds(0.4f);
    EXPECT_FALSE(shown(c.image));
    EXPECT_FALSE(c.trapFlash ? blood()->bloodON : blood()->bloodHitON);
    // The other overlay was never touched.
    EXPECT_FLOAT_EQ(get<OverlayImage>(c.trapFlash ? "HitBlood" : "TrapBlood")->alpha(), 0);
  }
}

}  // namespace
