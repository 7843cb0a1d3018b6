// The shotgun and the crossbow on a small range: a floor, a wall 10 ahead, her two hit volumes
// (one with a body, one without), an armed trap, a loose box, and the two weapons' rays at the
// origin. Each shot is aimed by turning its ray at the target.
#include <cstdio>
#include <string>

#include "enemies/AIfollow.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "interaction/pickUp.h"
#include "mechanisms/BearTrap.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "weapons/ShootArrow.h"
#include "weapons/arrowHit.h"
#include "weapons/shootGun.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

const Vec2 kOnFire{640, 360};  // the fire buttons at the screen's middle (1280 x 720)

// The text is left open for range() to close. Both fire buttons cover the same spot, so which of
// them is active decides what a press there can reach; arrowButton starts inactive. The hand is
// disabled, so its own update does not touch the shell and dart flags that the tests set and read.
const char* kRange = R"({"objects": [
  {"name": "Floor", "tag": "golv", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "ResetFloor", "tag": "resetfloor", "position": [20, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
  {"name": "ObjectResetPoint", "position": [-8, 1, -8]},
  {"name": "Wall", "position": [0, 2, 10], "components": [{"type": "BoxCollider", "size": [40, 4, 1]}]},
  {"name": "VetlaParent", "position": [0, 0, 5], "components": [{"type": "EnemyAIVetla", "enabled": false}], "children": [
    {"name": "HitBody", "tag": "vetla", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "rayTarget": true, "size": [0.8, 1.8, 0.7]},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]},
  {"name": "BodilessVolume", "tag": "vetla", "position": [3, 1, 5], "components": [
    {"type": "BoxCollider", "isTrigger": true, "rayTarget": true, "size": [0.8, 1.8, 0.7]}]},
  {"name": "Trap", "tag": "beartrap", "position": [-3, 0, 5], "components": [
    {"type": "Rigidbody", "mass": 4}, {"type": "BoxCollider", "center": [0, 0.04, 0], "size": [0.9, 0.08, 0.9]},
    {"type": "BearTrap", "spawnObject": "TempNavObjects"}]},
  {"name": "Box", "position": [6, 0.25, 5], "components": [{"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
  {"name": "Bank", "components": [{"type": "soundEffects", "gunShot": "bang", "crossbowShoot": "twang"}]},
  {"name": "Hand", "components": [{"type": "pickUp", "enabled": false}]},
  {"name": "Arms", "components": [{"type": "Animation", "clips": ["shootGun length 0.4"]}]},
  {"name": "GunAnim", "components": [{"type": "Animation", "clips": ["Shoot length 0.4"]}]},
  {"name": "Gun", "position": [0, 1, 0], "components": [{"type": "shootGun", "SeeRay1": "Gun", "Vetla": "VetlaParent",
    "playerShootAnim": "Arms", "shootButton": "shootButton", "ammoCheckHolder": "Hand", "shotgunAnim": "GunAnim",
    "soundHolder": "Bank", "vetlaHearSound": "vetlaHearSound", "noiceDP": "Gun/noiceDP"}],
    "children": [{"name": "noiceDP", "position": [0, 0, 0.6]}]},
  {"name": "shootButton", "position": [0.5, 0.5, 0], "scale": [0.1, 0.1, 1], "components": [
    {"type": "OverlayImage"}, {"type": "shootGunButton", "shootHolder": "Gun"}]},
  {"name": "Bow", "position": [0, 1, 0], "components": [{"type": "ShootArrow", "SeeRay": "Bow", "arrow": "FlyingArrow",
    "bulletSpawn": "Bow/bulletSpawn", "shootButton": "arrowButton", "arrowCheckHolder": "Hand",
    "laddad": "Loaded", "Oladdad": "Unloaded", "Arrow": "DartOnBow", "soundHolder": "Bank"}],
    "children": [{"name": "bulletSpawn", "position": [0, 0, 0.8]}]},
  {"name": "arrowButton", "active": false, "position": [0.5, 0.5, 0], "scale": [0.1, 0.1, 1], "components": [
    {"type": "OverlayImage"}, {"type": "shootArrowButton", "shootHolder": "Bow"}]},
  {"name": "Loaded"}, {"name": "Unloaded", "active": false}, {"name": "DartOnBow"})";

class WeaponsTest : public EngineTest {
 protected:
  // Two dart prefabs are needed: FlyingArrow is the one in flight and names Dart as its successor,
  // and Dart is the one that lies on the floor and makes a noise there. Instances are found under
  // the prefab's name with (Clone) added.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* c : {"bang", "twang", "clatter"})
      test::writeFile(dir + "/content/sounds/" + c + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
    writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject"})");
    writePrefab("vetlaHearSound", R"({"name": "vetlaHearSound", "tag": "noiseobject"})");
    writePrefab("Dart",
                R"({"name": "Dart", "tag": "arrow", "components": [{"type": "Rigidbody", "mass": 0.08},
      {"type": "BoxCollider", "size": [0.08, 0.08, 0.9]}], "children": [{"name": "FallTrigger",
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.12, 0.14, 1]},
      {"type": "arrowFalls", "spawnObject": "TempNavObjects", "ParentObject": ".", "ObjectLjud": "clatter"}]}]})");
    writePrefab("FlyingArrow", R"({"name": "FlyingArrow", "components": [{"type": "Rigidbody", "mass": 0.08},
      {"type": "BoxCollider", "size": [0.06, 0.06, 0.9]}, {"type": "arrowHit", "depth": 0.2, "arrow": "Dart"}]})");
  }
  // As the scene's list is still open, extra objects must begin with a comma. The one frame lets
  // the components start before a test aims or fires.
  void range(const std::string& extra = "") {
    loadScene(kRange + extra + "]}");
    frames(1);
  }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("VetlaParent"); }
  pickUp* hand() { return get<pickUp>("Hand"); }
  shootGun* gun() { return get<shootGun>("Gun"); }
  ShootArrow* bow() { return get<ShootArrow>("Bow"); }
  // A sound is reported once: asking consumes it.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Turns the ray about its own position, so children such as noiceDP and bulletSpawn swing round
  // with it.
  void aim(const char* ray, Vec3 at) {
    GameObject* r = obj(ray);
    r->transform().setRotation(Quat::lookRotation(at - r->transform().position()));
  }
  // A complete tap over two frames, with the finger lifted at the end so that the next call begins
  // a new touch. By its return the press has been handled.
  void fire() {
    auto* in = InputService::of(engine.get());
    in->scriptTouch(1, kOnFire, TouchPhase::Began);
    frames(1);
    in->scriptTouch(1, kOnFire, TouchPhase::Ended);
    frames(1);
  }
  // Both noise prefabs carry this tag, so the count covers the gun's noise as well as markers laid
  // for a trap or a dart.
  int noiseCopies() { return static_cast<int>(findAllWithTag("noiseobject").size()); }
};

// ---- the shotgun -------------------------------------------------------------------------------

struct ShotCase {
  // What one aim must bring about. The target is a point to aim at, not necessarily the point the
  // ray meets first.
  const char* name;
  Vec3 at;
  bool knocksHer;
  bool springsTrap;
};
// The line to the wall passes x = -3 at z = 5, but 1.5 above the floor, so it clears the trap. The
// open target leans slightly forward, because a look rotation straight up has no definite roll.
const ShotCase kShots[] = {
    {"her hit volume with a body", {0, 1, 5}, true, false},
    {"her volume without a body", {3, 1, 5}, false, false},
    {"an armed trap", {-3, 0.04f, 5}, false, true},
    {"the wall", {-6, 2, 10}, false, false},
    {"nothing (up into the open)", {0, 40, 1}, false, false},
};

TEST_F(WeaponsTest, EveryShotSpendsTheShellIsHeardAndActsOnlyOnWhatItMeets) {
  for (const ShotCase& c : kShots) {
    SCOPED_TRACE(c.name);
    range();
    // Loaded by hand, so that finding it empty afterwards shows the shot spent the shell, even
    // when it met nothing.
    hand()->oldShotgunLoaded = true;
    aim("Gun", c.at);
    fire();
    EXPECT_FALSE(hand()->oldShotgunLoaded);
    EXPECT_FALSE(obj("shootButton")->activeSelf());
    EXPECT_TRUE(played("bang"));
    EXPECT_TRUE(get<Animation>("GunAnim")->isPlaying("Shoot"));
    EXPECT_TRUE(get<Animation>("Arms")->isPlaying("shootGun"));
    ASSERT_EQ(noiseCopies(), 1);
    // The noise point is 0.6 ahead of the gun and turns with it, so it stays 0.6 from (0, 1, 0)
    // whatever the aim.
    EXPECT_LT(distance(findWithTag("noiseobject")->transform().position(), Vec3{0, 1, 0}), 0.61f);
    EXPECT_EQ(her()->hitByGun, c.knocksHer);
    // The shot leaves a request on the trap, which the trap acts on in its own update; the extra
    // frame makes sure that has run.
    frames(1);
    EXPECT_EQ(get<BearTrap>("Trap")->beartrapOn, c.springsTrap);
    if (c.springsTrap) {
      EXPECT_NEAR(get<BearTrap>("Trap")->timer, 10, 0.1f);
      EXPECT_FALSE(get<BearTrap>("Trap")->playerStuck);
    }
  }
}

// The second pursuer's body volume is a trigger rays pass; the shot hurts him when its line goes
// through it before anything solid, within the shot's reach.
std::string vec3(Vec3 p) {
  char b[96];
  // Writes the position as a JSON array for the scene text. A %g value takes at most about 13
  // characters, so three of them and the punctuation fit easily into 96.
  std::snprintf(b, sizeof b, "[%g, %g, %g]", p.x, p.y, p.z);
  return b;
}

// His position is at floor level and his body sphere sits 1.2 higher, so a direct aim is his
// position with y = 1.2.
struct ManiacShot {
  const char* name;
  Vec3 him, aim;
  bool hurt;
};
// The sphere's radius is 0.45. The second aim passes more than a unit beside it, the third line
// meets the wall's front at z = 9.5 before him, and the last has nothing solid in its way, so
// distance alone must spare him.
const ManiacShot kManiacShots[] = {
    {"in the open", {-4, 0, 5}, {-4, 1.2f, 5}, true},
    {"aimed well beside him", {-4, 0, 5}, {-2.5f, 1.2f, 5}, false},
    {"behind the wall", {-4, 0, 12}, {-4, 1.2f, 12}, false},
    {"beyond the shot's reach", {0, 0, -16}, {0, 1.2f, -16}, false},
};

TEST_F(WeaponsTest, AShotThroughTheManiacsBodyHurtsHimUnlessSomethingSolidIsFirst) {
  for (const ManiacShot& c : kManiacShots) {
    SCOPED_TRACE(c.name);
    // His sphere is not marked as a ray target, unlike her hit volumes, so the gun's ray alone
    // does not report him. His AI is disabled and leaves the flags as the shot set them.
    range(R"(, {"name": "ManiacParent", "tag": "Maniac", "position": )" + vec3(c.him) + R"(, "components": [
        {"type": "AIfollow", "enabled": false},
        {"type": "SphereCollider", "center": [0, 1.2, 0], "radius": 0.45, "isTrigger": true}]})");
    hand()->oldShotgunLoaded = true;
    aim("Gun", c.aim);
    fire();
    EXPECT_TRUE(played("bang"));
    EXPECT_EQ(get<AIfollow>("ManiacParent")->monsterHurt, c.hurt);
    // Being hurt and being frozen are separate states, and a shot must cause only the first.
    EXPECT_FALSE(get<AIfollow>("ManiacParent")->monsterIsFreezed);
    EXPECT_FALSE(her()->hitByGun);
  }
}

TEST_F(WeaponsTest, TheShotPushesALooseBody) {
  range();
  aim("Gun", {6, 0.25f, 5});
  fire();
  // Read soon after the hit, before friction has slowed the box to rest.
  seconds(0.2f);
  EXPECT_GT(get<Rigidbody>("Box")->velocity().length(), 0.5f);
}

TEST_F(WeaponsTest, ATrapHoldingThePlayerIsNotSprungAgainByAShot) {
  range();
  // Sets by hand the state a caught player leaves: the changed tag, the trap shut and the player
  // stuck.
  obj("Trap")->setTag("BearTrapActivated");
  get<BearTrap>("Trap")->beartrapOn = true;
  get<BearTrap>("Trap")->playerStuck = true;
  aim("Gun", {-3, 0.04f, 5});
  fire();
  frames(1);
  EXPECT_FALSE(get<BearTrap>("Trap")->beartrapShot);
  EXPECT_TRUE(get<BearTrap>("Trap")->playerStuck);
  EXPECT_EQ(obj("Trap")->tag(), "BearTrapActivated");
}

TEST_F(WeaponsTest, TwoPressesInOneFrameFireOneShotAndARequestNeverOutlivesItsFrame) {
  range();
  aim("Gun", {0, 2, 10});
  // The request is raised directly and the button raises it again within the same tap. As it is a
  // flag and not a count, the two merge into one shot and one noise.
  gun()->shooting = true;
  fire();  // the button's press in the same frames
  EXPECT_EQ(noiseCopies(), 1);
  // Further frames show that the request was cleared and does not fire again later.
  frames(3);
  EXPECT_FALSE(gun()->shooting);
  EXPECT_EQ(noiseCopies(), 1);
}

TEST_F(WeaponsTest, WithNoShellTheFireButtonIsHiddenAndAPressThereFiresNothing) {
  range();
  // Hiding the button is what stops an empty gun: other tests here fire without setting the shell
  // flag and still expect a shot.
  obj("shootButton")->setActive(false);  // the hand shows it only for a loaded gun
  aim("Gun", {0, 1, 5});
  fire();
  EXPECT_FALSE(played("bang"));
  EXPECT_EQ(noiseCopies(), 0);
  EXPECT_FALSE(her()->hitByGun);
}

// ---- the crossbow ------------------------------------------------------------------------------

TEST_F(WeaponsTest, TheCrossbowWaitsForItsRayThenLoosesTheDartAtWhatItMeets) {
  range();
  obj("arrowButton")->setActive(true);
  hand()->armborstArrowOK = hand()->haveArrow = true;
  // Here the crossbow differs from the gun, which fires into the open as well. The dart needs a
  // point to fly to, so the request is held and nothing is spent yet.
  aim("Bow", {0, 40, 1});  // nothing in the ray: the request stays
  fire();
  frames(3);
  EXPECT_TRUE(bow()->shooting);
  EXPECT_FALSE(find("FlyingArrow(Clone)"));
  EXPECT_TRUE(hand()->armborstArrowOK);

  aim("Bow", {-6, 2, 10});
  // No second press is made. The request still waiting from the first one is released as soon as
  // the ray meets the wall.
  frames(1);
  EXPECT_FALSE(bow()->shooting);
  GameObject* dart = find("FlyingArrow(Clone)");
  ASSERT_TRUE(dart);
  EXPECT_FALSE(hand()->armborstArrowOK);
  EXPECT_FALSE(hand()->haveArrow);
  EXPECT_FALSE(obj("arrowButton")->activeSelf());
  EXPECT_FALSE(obj("Loaded")->activeSelf());
  EXPECT_TRUE(obj("Unloaded")->activeSelf());
  EXPECT_FALSE(obj("DartOnBow")->activeSelf());
  EXPECT_TRUE(played("twang"));
  // At 30 toward the point the ray met, and pointing along its flight.
  Vec3 v = get<Rigidbody>("FlyingArrow(Clone)")->velocity();
  EXPECT_NEAR(v.length(), 30, 1.0f);
  const Vec3 from = obj("Bow/bulletSpawn")->transform().position();
  // The spawn point lies on the ray, 0.8 from its start, so the direction to the aimed point is
  // also the flight direction, although the ray stops at the wall's front and not at its middle.
  Vec3 want = (Vec3{-6, 2, 10} - from).normalized();
  EXPECT_GT(dot(v.normalized(), want), 0.99f);
  EXPECT_GT(dot(dart->transform().forward(), want), 0.99f);
  // It misses her (she is not in its way) and stays where it lands: no dart to pick up.
  seconds(3);
  EXPECT_TRUE(find("FlyingArrow(Clone)"));
  EXPECT_FALSE(find("Dart(Clone)"));
  EXPECT_FALSE(her()->hitByArrow);
}

TEST_F(WeaponsTest, ARequestWaitingForTheRayGoesWhenTheCrossbowLeavesTheHand) {
  range();
  obj("arrowButton")->setActive(true);
  aim("Bow", {0, 40, 1});
  fire();
  ASSERT_TRUE(bow()->shooting);
  // Switching the object off must drop the request. Otherwise the old press would fire as soon as
  // the crossbow was back and its ray met the wall.
  obj("Bow")->setActive(false);  // put down: the hand hides its aiming object
  frames(1);
  aim("Bow", {-6, 2, 10});
  obj("Bow")->setActive(true);  // taken and loaded again
  frames(3);
  EXPECT_FALSE(find("FlyingArrow(Clone)"));
  EXPECT_FALSE(played("twang"));
}

TEST_F(WeaponsTest, ADartStrikesHerOnceStaysInHerTwoSecondsThenDropsAsADartThatIsHeard) {
  range();
  aim("Bow", {0, 1.2f, 5});
  // Raised directly instead of by a tap, so the shotgun's button at the same spot is not pressed
  // as well.
  bow()->shooting = true;
  frames(1);
  ASSERT_TRUE(find("FlyingArrow(Clone)"));
  // From z = 0.8 to her volume's front at 4.65 the dart needs about 0.13 s at a speed of 30, so
  // 0.3 s covers the flight.
  seconds(0.3f);
  EXPECT_TRUE(her()->hitByArrow);
  GameObject* dart = find("FlyingArrow(Clone)");
  ASSERT_TRUE(dart);
  arrowHit* a = dart->getComponent<arrowHit>();
  EXPECT_TRUE(a->noMoreHit);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(get<Rigidbody>("FlyingArrow(Clone)")->isKinematic);
  // It hangs on the volume it struck, a child of her object, and has no body motion or box of its
  // own left. That is why moving her by 1 must move the dart by exactly 1.
  EXPECT_EQ(dart->parent(), obj("VetlaParent/HitBody"));
  EXPECT_FALSE(dart->getComponent<BoxCollider>());
  // On sticking, the dart is turned: it flew along +z and now points along +x.
  EXPECT_GT(dot(dart->transform().forward(), Vec3::right()), 0.99f);
  // It moves with her.
  const Vec3 before = dart->transform().position();
  obj("VetlaParent")->transform().setPosition({1, 0, 5});
  frames(1);
  EXPECT_NEAR(dart->transform().position().x - before.x, 1, 1e-3f);

  // Her limp fall took the flag; a second dart-touch of hers changes nothing.
  her()->hitByArrow = false;
  // The touch is delivered by hand. noMoreHit must refuse it, or the same dart would knock her
  // down again after the flag was taken.
  a->onTriggerEnter(*get<Collider>("VetlaParent/HitBody"));
  EXPECT_FALSE(her()->hitByArrow);

  // About 1.8 s after the launch the dart is still in her; the following half second takes it past
  // 2 s from the strike, and the lying dart takes its place.
  seconds(1.5f);
  EXPECT_TRUE(find("FlyingArrow(Clone)"));
  EXPECT_FALSE(find("Dart(Clone)"));
  seconds(0.5f);
  EXPECT_FALSE(find("FlyingArrow(Clone)"));
  ASSERT_TRUE(find("Dart(Clone)"));
  EXPECT_EQ(find("Dart(Clone)")->tag(), "arrow");
  // It falls out of her onto the floor: a noise she comes to, where it lies.
  seconds(1.5f);
  GameObject* marker = find(noise::kMarkerName);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(played("clatter"));
  EXPECT_TRUE(her()->vetlaHearObject);
  // The marker is laid where the dart was when it was heard. It may still slide or tip a little
  // afterwards, hence the wide limit.
  EXPECT_LT(distance(marker->transform().position(), find("Dart(Clone)")->transform().position()), 1.0f);
}

TEST_F(WeaponsTest, ADartPastItsTwoSecondsHitsNothing) {
  range();
  GameObject* dart = instantiate(loadPrefab("FlyingArrow"), {0, 1, -20}, Quat());
  // Without gravity the dart hangs in empty space and touches nothing until its time has run out.
  get<Rigidbody>("FlyingArrow(Clone)")->useGravity = false;
  seconds(2.1f);
  arrowHit* a = dart->getComponent<arrowHit>();
  EXPECT_TRUE(a->timer);
  // Places the dart right inside her hit volume, where a fresh one would strike. Its expired timer
  // must make it ignore the touch.
  dart->transform().setPosition({0, 1.2f, 5});
  frames(3);
  EXPECT_FALSE(her()->hitByArrow);
  EXPECT_FALSE(a->noMoreHit);
}

TEST_F(WeaponsTest, ALyingDartIsHeardOnTheFloorIgnoresThePlayerAndComesBackFromTheResetFloor) {
  range(R"(,
    {"name": "Walker", "tag": "Player", "position": [-10, 1.4, -3], "components": [{"type": "CharacterController", "height": 2.76}]})");
  // The dart starts at the walker's own position, so it meets him before the floor and must still
  // sound when it lands.
  GameObject* dart = instantiate(loadPrefab("Dart"), {-10, 1.5f, -3}, Quat());
  seconds(1);
  EXPECT_TRUE(played("clatter"));
  ASSERT_TRUE(find(noise::kMarkerName));
  EXPECT_TRUE(her()->vetlaHearObject);
  destroy(find(noise::kMarkerName));
  her()->vetlaHearObject = false;
  // Beyond the fence it is put back at the reset point.
  dart->transform().setPosition({20, 0.6f, 0});
  seconds(0.5f);
  // The reset point is 1 above the floor, so the limit of 1.2 allows for the dart having already
  // begun to fall again.
  EXPECT_LT(distance(dart->transform().position(), Vec3{-8, 1, -8}), 1.2f);
}

}  // namespace

// The second pursuer: a dart in his body volume staggers him and sticks in him; she is not hit.
TEST_F(WeaponsTest, ADartInTheManiacHurtsHimAndSticksInHim) {
  range(R"(, {"name": "ManiacParent", "tag": "Maniac", "position": [-4, 0, 5], "components": [
      {"type": "AIfollow", "enabled": false},
      {"type": "SphereCollider", "center": [0, 1.2, 0], "radius": 0.45, "isTrigger": true}]})");
  // Aims at the centre of his sphere, 1.2 above his position. The flight of about 5 units takes
  // under 0.2 s, well inside the wait below.
  aim("Bow", {-4, 1.2f, 5});
  bow()->shooting = true;
  frames(1);
  seconds(0.4f);
  auto* him = get<AIfollow>("ManiacParent");
  EXPECT_TRUE(him->monsterHurt);
  EXPECT_FALSE(him->monsterIsFreezed);
  EXPECT_FALSE(her()->hitByArrow);
  GameObject* dart = find("FlyingArrow(Clone)");
  ASSERT_TRUE(dart);
  // His sphere sits on his own object, so the dart hangs directly on that, whereas on her it hangs
  // on a child volume.
  EXPECT_EQ(dart->parent(), obj("ManiacParent"));
  EXPECT_TRUE(dart->getComponent<arrowHit>()->noMoreHit);
}
