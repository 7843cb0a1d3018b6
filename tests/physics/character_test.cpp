// The character capsule: steps, walls, heights, hits.
#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support_physics.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {
// Drives a character controller through small JSON scenes and checks where it ends up, whether it
// is grounded and what its callbacks recorded. A typical test loads a scene, lets the capsule
// settle with a walk at zero velocity, then walks it towards an obstacle and compares the position
// with the geometry. The shared floor is centred at y = -0.5 and 1 thick, so its top is y = 0 and
// the feet height reads directly as height above the floor. The settling walk has to come first,
// since capsules start slightly above their support.
const char* kFloor = R"({"name": "Floor", "tag": "golv", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";

// Needs at least one object and no trailing comma in `objects`: the comma after the floor is
// written regardless, so an empty string would give invalid JSON.
std::string scene(const std::string& objects) {
  return std::string("{\"objects\": [") + kFloor + "," + objects + "]}";
}

// Walks the capsule for `seconds` at `velocity` (plus gravity), one move per fixed step.
// Frames of one fixed step each, so the frame time is the step time.
void walk(EngineTest& t, CharacterController& cc, Vec3 velocity, float seconds, Engine& e) {
  // Adding 0.5 rounds to the nearest step; plain truncation could lose one when a quotient such as
  // 0.3 / 0.02 lands just under 15.
  int steps = static_cast<int>(seconds / 0.02f + 0.5f);
  for (int i = 0; i < steps; ++i) {
    e.frame(0.02f);
    // Gravity is added as a constant velocity and does not build up between steps, so the capsule
    // sinks at a steady rate and is pressed onto the ground in every move.
    cc.move((velocity + Physics::gravity()) * 0.02f);
  }
  (void)t;
}

float feet(const CharacterController& cc) {
  // Counts the centre offset as well as the transform, so it holds whichever of the two a height
  // change shifts. It assumes an upright, unscaled capsule: y 1, centre 0 and height 2 give 0.
  return cc.transform().position().y + cc.center.y - cc.height * 0.5f;
}
}  // namespace

TEST_F(EngineTest, TheCapsuleWalksUpAStepAndIsStoppedByAWall) {
  loadScene(scene(R"(
      {"name": "Step", "position": [0, 0.125, 3], "components": [{"type": "BoxCollider", "size": [4, 0.25, 2]}]},
      {"name": "Wall", "position": [0, 1, 6], "components": [{"type": "BoxCollider", "size": [4, 2, 0.5]}]},
      {"name": "Player", "tag": "Player", "position": [0, 1.2, 0],
       "components": [{"type": "CharacterController", "height": 2, "radius": 0.4, "stepOffset": 0.3}, {"type": "hitLog"}]})"));
  auto* cc = get<CharacterController>("Player");
  walk(*this, *cc, {0, 0, 0}, 0.5f, *engine);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(feet(*cc), 0.0f, 0.05f);
  // 80 moves of 0.04 cover 3.2 units, which ends on the step (z 2 to 4). Its top at 0.25 is within
  // the step offset of 0.3.
  walk(*this, *cc, {0, 0, 2}, 1.6f, *engine);
  Vec3 p = cc->transform().position();
  EXPECT_GT(p.z, 2.5f);
  EXPECT_NEAR(feet(*cc), 0.25f, 0.05f);  // up on the step
  EXPECT_TRUE(cc->isGrounded());
  walk(*this, *cc, {0, 0, 2}, 3.0f, *engine);
  p = cc->transform().position();
  EXPECT_NEAR(p.z, 6 - 0.25f - 0.4f, 0.05f);  // against the wall, kept out by its radius
  EXPECT_NEAR(cc->velocity().z, 0.0f, 0.05f);
  auto* log = get<test::hitLog>("Player");
  EXPECT_GT(log->hits, 0);
  // Sliding: pushing into the wall at an angle still moves along it.
  walk(*this, *cc, {1.5f, 0, 1.5f}, 0.5f, *engine);
  // Unhindered, x would gain 0.75 in this half second, so 0.5 leaves room for some loss along the
  // wall.
  EXPECT_GT(cc->transform().position().x, 0.5f);
  EXPECT_LT(cc->transform().position().z, 6 - 0.25f - 0.39f);
}

TEST_F(EngineTest, ACrouchedCapsuleFitsATwoUnitHoleThatAStandingOneDoesNot) {
  // A wall with a hole 2 units high (floor to 2) and 1.5 wide, and a lintel above it.
  const std::string hole = R"(
      {"name": "Left", "position": [-2.75, 2, 4], "components": [{"type": "BoxCollider", "size": [4, 4, 0.4]}]},
      {"name": "Right", "position": [2.75, 2, 4], "components": [{"type": "BoxCollider", "size": [4, 4, 0.4]}]},
      {"name": "Lintel", "position": [0, 3, 4], "components": [{"type": "BoxCollider", "size": [1.5, 2, 0.4]}]},)";
  struct Case {
    float height;
    // The lintel's underside is at y = 2, so 2.31 is blocked by the top of the capsule alone and
    // 1.8 clears it by 0.2.
    bool passes;
  } cases[] = {{2.76f, false}, {2.31f, false}, {1.8f, true}};
  for (const Case& c : cases) {
    loadScene(scene(hole + R"({"name": "Player", "tag": "Player", "position": [0, 1.5, 0],
        "components": [{"type": "CharacterController", "height": 2.76, "radius": 0.4, "stepOffset": 0.3}]})"));
    auto* cc = get<CharacterController>("Player");
    walk(*this, *cc, {}, 0.3f, *engine);
    // Done on open floor before the walk, so the capsule reaches the hole with its final height.
    cc->setHeight(c.height);
    walk(*this, *cc, {}, 0.3f, *engine);
    EXPECT_NEAR(feet(*cc), 0.0f, 0.05f) << c.height;
    walk(*this, *cc, {0, 0, 2}, 4.0f, *engine);
    // A free walk covers 8 units, while a blocked capsule stops near z = 3.4 (wall face 3.8 less
    // radius 0.4), so 5 separates the two clearly.
    EXPECT_EQ(cc->transform().position().z > 5, c.passes) << c.height;
    EXPECT_NEAR(feet(*cc), 0.0f, 0.05f) << c.height;
  }
}

TEST_F(EngineTest, AHeightChangeKeepsTheFeetInPlace) {
  loadScene(scene(R"({"name": "Player", "tag": "Player", "position": [0, 1.4, 0],
      "components": [{"type": "CharacterController", "height": 2.76}]})"));
  auto* cc = get<CharacterController>("Player");
  walk(*this, *cc, {}, 0.3f, *engine);
  float before = feet(*cc);
  for (float h : {1.8f, 2.31f, 2.76f}) {
    cc->setHeight(h);
    // Checked before any frame or move, so setHeight itself must keep the feet down. Shrinking
    // 2.76 to 1.8 about a fixed centre would lift them by 0.48.
    EXPECT_NEAR(feet(*cc), before, 1e-4f) << h;
    walk(*this, *cc, {}, 0.1f, *engine);
    EXPECT_NEAR(feet(*cc), before, 0.01f) << h;
    EXPECT_TRUE(cc->isGrounded()) << h;
  }
}

TEST_F(EngineTest, TheHitCallbackNamesTheColliderAndTheMoveSoBodiesCanBePushed) {
  loadScene(scene(R"(
      {"name": "Kartong", "position": [0, 0.3, 2], "components": [{"type": "BoxCollider", "size": [0.6, 0.6, 0.6]},
        {"type": "Rigidbody", "mass": 1}]},
      {"name": "Player", "tag": "Player", "position": [0, 1.2, 0],
       "components": [{"type": "CharacterController", "height": 2, "radius": 0.4, "stepOffset": 0.2}, {"type": "hitLog"}]})"));
  auto* cc = get<CharacterController>("Player");
  auto* log = get<test::hitLog>("Player");
  walk(*this, *cc, {}, 0.2f, *engine);
  // The box's near face is at z = 1.7, so contact comes at about z = 1.3, and its 0.6 height is
  // above the 0.2 step offset, so the capsule can't step onto it.
  walk(*this, *cc, {0, 0, 2}, 1.0f, *engine);
  EXPECT_NE(log->names.find("Kartong"), std::string::npos) << log->names;
  EXPECT_GT(log->lastDirection.z, 0.5f);
  EXPECT_GT(obj("Kartong")->transform().position().z, 2.2f);  // pushed ahead
  // Ignoring the pair lets the capsule walk through it.
  Physics::ignoreCollision(*cc, *get<BoxCollider>("Kartong"));
  get<test::hitLog>("Player")->setEnabled(false);
  walk(*this, *cc, {0, 0, 2}, 2.5f, *engine);
  // Pushing keeps the capsule behind the box, so being half a unit past its centre proves it went
  // through.
  EXPECT_GT(cc->transform().position().z, obj("Kartong")->transform().position().z + 0.5f);
}

TEST_F(EngineTest, TheCapsuleFallsOffALedgeAndIsNotGroundedInTheAir) {
  // Built without the shared floor, so nothing below the ledge can ground the capsule again before
  // the last checks.
  loadScene(
      R"({"objects": [{"name": "Ledge", "position": [0, 4, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]},
      {"name": "Player", "tag": "Player", "position": [0, 5.6, 0], "components": [{"type": "CharacterController"}]}]})");
  auto* cc = get<CharacterController>("Player");
  walk(*this, *cc, {}, 0.2f, *engine);
  EXPECT_TRUE(cc->isGrounded());
  // Three units of travel take it well past the ledge's edge at z = 1.
  walk(*this, *cc, {0, 0, 3}, 1.0f, *engine);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->transform().position().y, 5.0f);
}

TEST_F(EngineTest, AnAxisWalkerCarriesTheCapsuleThroughADoorIntoATrigger) {
  // The door fixture of the scenario, walked by the movement axis held at 1.
  engine->loadSceneNow(std::string(VETLA_TEST_FIXTURES) + "/physics/door_walk.json");
  auto* log = obj("Kitchen")->addComponent<test::triggerLog>();
  obj("Player")->addComponent<test::axisWalker>();
  frames(10);
  // Guards against a player that already starts inside the trigger, which would make the later
  // count meaningless.
  EXPECT_EQ(log->enters, 0);
  engine->input().holdAxis(InputState::axisIndex("Vertical"), 1);
  // Stops at the first enter, or after 480 frames, in which case the count below is still 0 and
  // the test fails instead of hanging.
  for (int i = 0; i < 60 * 8 && log->enters == 0; ++i) frames(1);
  EXPECT_EQ(log->enters, 1);
  EXPECT_EQ(log->lastTag, "Player");
  EXPECT_GT(obj("Player")->transform().position().z, 5.0f);  // through the door in the wall at z = 5
  EXPECT_LT(std::abs(obj("Player")->transform().position().x), 0.8f);
}
