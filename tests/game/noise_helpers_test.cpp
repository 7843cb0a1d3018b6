// The loose objects' small helpers on small scenes: pushes, falls that the player sets off, the
// rotten floor, drawers that carry things, the clock, the marker's own removal and door carving.
#include "noise/noise_helpers.h"

#include <string>

#include "audio/sound_effects.h"
#include "engine/audio/audio_service.h"
#include "mechanisms/placePlanka.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Each test builds a small scene and then hands a chosen collider straight to a helper's trigger
// handler, so what touched what is decided by the test and not by the physics step. Frames are run
// only where a helper acts in its start or update, or where a sound has to come through.
class HelperTest : public EngineTest {
 protected:
  // The base set-up goes first because the clip is written under its dir. The clip has to be there
  // before a test loads a scene that names "thud".
  void SetUp() override {
    EngineTest::SetUp();
    test::writeFile(dir + "/content/sounds/thud.sfx", "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
  }
  // Asks about the latest frame, not the whole test: the clock test gets true after one frame and
  // false after the next. Run a frame between the trigger and this question. The name the service
  // writes to actual is dropped.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // Counts 60 frames to the second. The added 0.5 rounds to the nearest frame, so 4.9 s gives 294
  // even if the float product lands just under it.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A body with a tag to hand to a trigger call.
  Collider& body(const char* path) { return *get<Collider>(path); }
};

// A fragment of an object list, not a whole scene: the entry before it must end in a comma, and
// the test closes the list with "]}". The bodies stand from x 20 to 28, away from the objects
// under test near the origin. Stone has no tag and serves as the touch that must do nothing.
const char* kBodies = R"(
  {"name": "PlayerBody", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Arrow", "tag": "arrow", "position": [22, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Floor", "tag": "golv", "position": [24, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Terrain", "tag": "Terrain", "position": [26, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Stone", "position": [28, 0, 0], "components": [{"type": "BoxCollider"}]})";

TEST_F(HelperTest, PushingALooseBodyAlongTheGround) {
  struct Case {
    Vec3 move;
    bool kinematic;
    Vec3 velocity;
  };
  // The expected push is twice the move's x and z with y dropped: {0.6, -0.2, 0.8} becomes {1.2,
  // 0, 1.6}. A y of -0.2 still pushes and -0.9 does not; the limit lies somewhere between and is
  // not pinned here.
  const Case cases[] = {
      {{1, 0, 0}, false, {2, 0, 0}},                  // walking into it
      {{0.6f, -0.2f, 0.8f}, false, {1.2f, 0, 1.6f}},  // a little downhill still pushes, flat
      {{0, -0.9f, 0.4f}, false, {0, 0, 0}},           // standing on it does not
      {{1, 0, 0}, true, {0, 0, 0}},                   // a fixed body stays
  };
  for (const Case& c : cases) {
    // Gravity is off so that the frame before the hit adds no falling speed, which would spoil the
    // comparison. A new scene for each case also keeps one push from carrying into the next.
    loadScene(std::string(R"({"objects": [{"name": "Pusher", "components": [{"type": "pushRigidbody"}]},
      {"name": "Box", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": )") +
              (c.kinematic ? "true" : "false") + R"(}, {"type": "BoxCollider"}]}]})");
    frames(1);
    ControllerHit hit;
    hit.collider = get<Collider>("Box");
    hit.moveDirection = c.move;
    get<pushRigidbody>("Pusher")->onControllerColliderHit(hit);
    EXPECT_LT(distance(get<Rigidbody>("Box")->velocity(), c.velocity), 1e-3f)
        << c.move.x << "," << c.move.y << "," << c.move.z;
  }
}

TEST_F(HelperTest, TouchedByThePlayerOrAnArrow) {
  loadScene(std::string(R"({"objects": [)") + R"(
    {"name": "Shelf", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true},
      {"type": "disableKinematic", "sound": "thud"}]},
    {"name": "Picture", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true},
      {"type": "rivNerTavla"}]},
    {"name": "Box", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "boxFall", "boxLjud": "thud"}]},)" +
            kBodies + "]}");
  frames(1);
  auto* shelf = get<disableKinematic>("Shelf");
  // The untagged body goes first: once the player has touched the shelf, its single release is
  // spent and this check would prove nothing.
  shelf->onTriggerEnter(body("Stone"));
  EXPECT_TRUE(get<Rigidbody>("Shelf")->isKinematic);
  shelf->onTriggerEnter(body("PlayerBody"));
  EXPECT_FALSE(get<Rigidbody>("Shelf")->isKinematic);
  frames(1);
  EXPECT_TRUE(played("thud"));
  // Fixed again by hand, so that a second release would show as a false flag.
  get<Rigidbody>("Shelf")->setKinematic(true);
  shelf->onTriggerEnter(body("PlayerBody"));  // only the first touch
  EXPECT_TRUE(get<Rigidbody>("Shelf")->isKinematic);
  frames(1);
  EXPECT_FALSE(played("thud"));

  for (const char* by : {"PlayerBody", "Arrow"}) {
    // The picture, unlike the shelf, lets go at every valid touch. It is fixed again before each
    // one, or the arrow's check would pass on the player's release.
    get<Rigidbody>("Picture")->setKinematic(true);
    get<rivNerTavla>("Picture")->onTriggerEnter(body(by));
    EXPECT_FALSE(get<Rigidbody>("Picture")->isKinematic) << by;
  }
  get<Rigidbody>("Picture")->setKinematic(true);
  get<rivNerTavla>("Picture")->onTriggerEnter(body("Floor"));
  EXPECT_TRUE(get<Rigidbody>("Picture")->isKinematic);

  // The running count tells one play from two, which played() cannot, and it is read here without
  // running a frame.
  uint64_t before = AudioService::of(engine.get())->playCount();
  get<boxFall>("Box")->onTriggerEnter(body("Floor"));
  EXPECT_EQ(AudioService::of(engine.get())->playCount(), before);
  get<boxFall>("Box")->onTriggerEnter(body("Terrain"));
  get<boxFall>("Box")->onTriggerEnter(body("Terrain"));
  EXPECT_EQ(AudioService::of(engine.get())->playCount(), before + 1);  // once, on the terrain
}

TEST_F(HelperTest, TheRottenFloorGivesWayOnce) {
  loadScene(
      std::string(R"({"objects": [
    {"name": "Bank", "components": [{"type": "soundEffects", "fallFloor": "thud"}]},
    {"name": "Place", "active": false, "components": [{"type": "placePlanka"}]},)") +
      R"({"name": "bit1", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
    {"name": "bit2", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
    {"name": "bit3", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
    {"name": "Rotten", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "triggerFallFloor", "bit1": "bit1", "bit2": "bit2", "bit3": "bit3",
       "placePlankTrigger": "Place", "soundHolder": "Bank"}]},)" +
      kBodies + "]}");
  frames(1);
  // This touch must leave the volume standing as well as the pieces, since the next line looks
  // Rotten up again.
  get<triggerFallFloor>("Rotten")->onTriggerEnter(body("Stone"));
  EXPECT_TRUE(get<Rigidbody>("bit1")->isKinematic);
  get<triggerFallFloor>("Rotten")->onTriggerEnter(body("PlayerBody"));
  for (const char* bit : {"bit1", "bit2", "bit3"}) EXPECT_FALSE(get<Rigidbody>(bit)->isKinematic) << bit;
  EXPECT_TRUE(get<placePlanka>("Place")->holeOpen);
  EXPECT_TRUE(obj("Place")->activeSelf());  // the plank's place opens with the hole
  EXPECT_FALSE(find("Rotten"));             // the missing fourth piece is skipped, the volume goes
  // The clip belongs to Bank, reached through soundHolder, so it is still heard after Rotten has
  // gone.
  frames(1);
  EXPECT_TRUE(played("thud"));
}

TEST_F(HelperTest, AnObjectInADrawerRidesAlong) {
  loadScene(std::string(R"({"objects": [
    {"name": "Cup", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "objectIsMoving"}]},
    {"name": "Loda", "position": [0, 0, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "ByroLoda", "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]},)") +
            kBodies + "]}");
  frames(1);
  get<objectIsMoving>("Cup")->onTriggerEnter(body("Stone"));
  EXPECT_EQ(obj("Cup")->parent(), nullptr);
  // The second pass moves the cup out of Loda into ByroLoda: the latest drawer touched becomes the
  // parent.
  for (const char* drawer : {"Loda", "ByroLoda"}) {
    get<objectIsMoving>("Cup")->onTriggerEnter(body(drawer));
    GameObject* cup = find("Cup");
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->parent(), obj(drawer));
  }
  // Cup and drawers all start at x 0, so the cup's world x must equal the drawer's shift of 0.5.
  find("ByroLoda")->transform().translate({0.5f, 0, 0});
  EXPECT_NEAR(find("Cup")->transform().position().x, 0.5f, 1e-4);
}

TEST_F(HelperTest, TheClockRingsOncePerRequest) {
  loadScene(R"({"objects": [{"name": "Klocka", "components": [
    {"type": "Animation", "clips": ["Klocka length 2"]}, {"type": "klockaRinger", "klockljud": "thud"}]}]})");
  // Two idle frames show that the clip does not start by itself.
  frames(2);
  EXPECT_FALSE(get<Animation>("Klocka")->isPlaying("Klocka"));
  // The flag is the request. The next frame lowers it and starts both clip and sound, so the frame
  // after that finds nothing to ring for, though the two-second clip is still running.
  get<klockaRinger>("Klocka")->startKlock = true;
  frames(1);
  EXPECT_FALSE(get<klockaRinger>("Klocka")->startKlock);
  EXPECT_TRUE(get<Animation>("Klocka")->isPlaying("Klocka"));
  EXPECT_TRUE(played("thud"));
  frames(1);
  EXPECT_FALSE(played("thud"));
}

TEST_F(HelperTest, AMarkerCarryingItsTimerGoesAfterFiveSeconds) {
  writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject",
    "components": [{"type": "destroyTempNav"}]})");
  loadScene(R"({"objects": []})");
  frames(1);
  instantiate(loadPrefab("TempNavObjects"), {}, {});
  frames(1);
  // With the frame after the spawn this makes 295 frames, just short of the 300 in five seconds;
  // the 12 added below pass that mark.
  seconds(4.9f);
  EXPECT_TRUE(find("TempNavObjects(Clone)"));
  seconds(0.2f);
  EXPECT_FALSE(find("TempNavObjects(Clone)"));
}

TEST_F(HelperTest, ADoorCarvesTheMeshExactlyWhileOpen) {
  // The scene turns carving on, so finding it off after one frame shows that the helper itself
  // cleared it while doorOpenCarve was unset.
  loadScene(R"({"objects": [{"name": "Door", "components": [
    {"type": "NavMeshObstacle", "carving": true}, {"type": "enableDisableCarve"}]}]})");
  frames(1);
  EXPECT_FALSE(get<NavMeshObstacle>("Door")->carving);
  get<enableDisableCarve>("Door")->doorOpenCarve = true;
  frames(1);
  EXPECT_TRUE(get<NavMeshObstacle>("Door")->carving);
}

TEST_F(HelperTest, TheTeddyComesBackAndNeverBlocksThePlayer) {
  // The helper sits on the child trigger but acts on its parent, the teddy's body. The scene hands
  // it no references to the player or the reset point.
  loadScene(R"({"objects": [
    {"name": "ObjectResetPoint", "position": [1, 2, 3]},
    {"name": "Player", "tag": "Player", "position": [5, 1.5, 0], "components": [{"type": "CharacterController"}]},
    {"name": "Outside", "tag": "resetfloor", "position": [30, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Teddy", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
     "children": [{"name": "FallTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "teddyFalls"}]}]}]})");
  frames(1);
  EXPECT_TRUE(Physics::isIgnoringCollision(*get<BoxCollider>("Teddy"), *get<CharacterController>("Player")));
  // The position is compared with no frame in between, because the teddy's body is free and would
  // start to fall from the reset point.
  get<teddyFalls>("Teddy/FallTrigger")->onTriggerEnter(*get<Collider>("Outside"));
  EXPECT_LT(distance(obj("Teddy")->transform().position(), Vec3{1, 2, 3}), 1e-4f);
}

}  // namespace
