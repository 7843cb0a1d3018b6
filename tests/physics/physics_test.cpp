// Bodies, triggers, queries and joints on small fixture scenes.
#include "platform/physics.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support_physics.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::triggerLog;

namespace {
const char* kFloor = R"({"name": "Floor", "tag": "golv", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";

std::string scene(const std::string& objects) {
  return std::string("{\"objects\": [") + kFloor + "," + objects + "]}";
}
}  // namespace

TEST_F(EngineTest, ABoxFallsSettlesOnTheFloorAndSleeps) {
  loadScene(scene(R"({"name": "Crate", "position": [0, 3, 0],
      "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]})"));
  auto* rb = get<Rigidbody>("Crate");
  frames(30);
  EXPECT_LT(obj("Crate")->transform().position().y, 2.5f);  // falling
  EXPECT_LT(rb->velocity().y, -1.0f);
  frames(60 * 5);
  EXPECT_NEAR(obj("Crate")->transform().position().y, 0.5f, 0.03f);
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_NEAR(rb->velocity().length(), 0.0f, 1e-3f);
  // A push wakes it; setting its place by script is seen at the next step.
  rb->setVelocity({0, 4, 0});
  EXPECT_FALSE(rb->isSleeping());
  frames(5);
  EXPECT_GT(obj("Crate")->transform().position().y, 0.7f);
}

TEST_F(EngineTest, KinematicSwitchHoldsABodyUntilReleased) {
  loadScene(scene(R"({"name": "Vase", "position": [0, 2, 0],
      "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}]})"));
  auto* rb = get<Rigidbody>("Vase");
  frames(60);
  EXPECT_FLOAT_EQ(obj("Vase")->transform().position().y, 2.0f);
  rb->setKinematic(false);
  frames(60);
  EXPECT_NEAR(obj("Vase")->transform().position().y, 0.2f, 0.05f);
  // A kinematic body follows script moves and carries no velocity of its own.
  rb->setKinematic(true);
  obj("Vase")->transform().setPosition({1, 3, 0});
  frames(10);
  EXPECT_FLOAT_EQ(obj("Vase")->transform().position().y, 3.0f);
  EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(EngineTest, ForceAtAPointPushesAndTurnsABody) {
  loadScene(R"({"objects": [{"name": "Plank", "components": [{"type": "BoxCollider", "size": [2, 0.2, 0.2]},
      {"type": "Rigidbody", "useGravity": false}]}]})");
  auto* rb = get<Rigidbody>("Plank");
  rb->addForceAtPosition({0, 0, 5}, {1, 0, 0}, ForceMode::Impulse);
  frames(1);
  EXPECT_GT(rb->velocity().z, 1.0f);
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.5f);               // struck off centre, it spins about y
  EXPECT_NEAR(obj("Plank")->transform().position().y, 0.0f, 1e-4f);  // no gravity
}

TEST_F(EngineTest, IgnoredPairsPassThroughUntilToldOtherwise) {
  loadScene(scene(R"({"name": "Crate", "position": [0, 1, 0],
      "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody"}]})"));
  auto* floor = get<BoxCollider>("Floor");
  auto* crate = get<BoxCollider>("Crate");
  Physics::ignoreCollision(*crate, *floor);
  EXPECT_TRUE(Physics::isIgnoringCollision(*floor, *crate));
  frames(60);
  EXPECT_LT(obj("Crate")->transform().position().y, -0.5f);  // fell through
  Physics::ignoreCollision(*crate, *floor, false);
  EXPECT_FALSE(Physics::isIgnoringCollision(*crate, *floor));
  obj("Crate")->transform().setPosition({0, 1, 0});
  get<Rigidbody>("Crate")->setVelocity({});
  frames(90);
  EXPECT_NEAR(obj("Crate")->transform().position().y, 0.25f, 0.05f);
}

TEST_F(EngineTest, AHingeHoldsAPlankUntilTheJointIsRemoved) {
  // The plank hangs from a hinge at its left end; removing the joint drops it.
  loadScene(scene(R"({"name": "Planka", "position": [0, 3, 0],
      "components": [{"type": "BoxCollider", "size": [2, 0.1, 0.4]}, {"type": "Rigidbody"},
                     {"type": "HingeJoint", "anchor": [-1, 0, 0], "axis": [0, 0, 1]}]})"));
  frames(120);
  Vec3 p = obj("Planka")->transform().position();
  // Swung down about its pin at (-1, 3, 0): the centre stays one unit from it.
  EXPECT_NEAR(distance(p, {-1, 3, 0}), 1.0f, 0.05f);
  EXPECT_GT(p.y, 1.5f);
  destroy(get<HingeJoint>("Planka"));
  frames(120);
  EXPECT_LT(obj("Planka")->transform().position().y, 0.6f);
}

TEST_F(EngineTest, SwitchedOffAndHiddenCollidersTakeNoPart) {
  loadScene(scene(
      R"({"name": "Shelf", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 0.1, 2]}]},
      {"name": "Book", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
       {"type": "Rigidbody"}]})"));
  frames(60);
  EXPECT_NEAR(obj("Book")->transform().position().y, 1.2f, 0.05f);
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
  get<BoxCollider>("Shelf")->setEnabled(false);
  get<BoxCollider>("Book")->setEnabled(false);
  EXPECT_FALSE(Physics::raycast({1.5f, 5, 0}, {0, -1, 0}, 4.5f));  // neither shelf nor book
  get<BoxCollider>("Book")->setEnabled(true);
  frames(60);
  EXPECT_NEAR(obj("Book")->transform().position().y, 0.15f, 0.05f);  // down to the floor
  obj("Floor")->setActive(false);
  EXPECT_FALSE(Physics::raycast({5, 5, 5}, {0, -1, 0}, 10));
}

TEST_F(EngineTest, RaysFindTheFirstSolidColliderWithinMaskAndLength) {
  loadScene(scene(R"(
      {"name": "Wall", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2]}]},
      {"name": "Glass", "layer": 2, "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2]}]},
      {"name": "Sight", "layer": 10, "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2]}]},
      {"name": "Zone", "position": [0, 1, 1], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2], "isTrigger": true}]},
      {"name": "HitBox", "position": [0, 1, 4], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2], "isTrigger": true, "rayTarget": true}]},
      {"name": "Around", "position": [0, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.5}]})"));
  frames(1);
  struct Case {
    const char* what;
    Vec3 origin, dir;
    float length;
    int mask;
    const char* expect;  // nullptr: no hit
    float distance;
  } cases[] = {
      // Starts inside "Around" (not hit), passes the plain trigger, skips layer 2 by default.
      {"default mask", {0, 1, 0}, {0, 0, 1}, 10, kDefaultRaycastLayers, "Sight", 1.9f},
      {"every layer but 10", {0, 1, 0}, {0, 0, 1}, 10, ~(1 << 10), "Glass", 2.9f},
      {"a ray target trigger is hit", {0, 1, 0}, {0, 0, 1}, 10, ~(1 << 10) & ~(1 << 2), "HitBox", 3.9f},
      {"too short", {0, 1, 0}, {0, 0, 1}, 1.8f, kDefaultRaycastLayers, nullptr, 0},
      {"only layer 0", {0, 1, -3}, {0, 0, 1}, 20, 1, "Around", 2.5f},
      {"nothing on the mask", {0, 1, 0}, {0, 0, 1}, 10, 1 << 7, nullptr, 0},
      {"down to the floor", {3, 4, 0}, {0, -2, 0}, 10, kAllLayers, "Floor", 4.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool found = Physics::raycast(c.origin, c.dir, hit, c.length, c.mask);
    EXPECT_EQ(found, c.expect != nullptr) << c.what;
    if (!found || !c.expect) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expect) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(distance(hit.point, c.origin + c.dir.normalized() * c.distance), 0, 1e-3f) << c.what;
    EXPECT_NEAR(dot(hit.normal, c.dir.normalized()), -1.0f, 1e-3f) << c.what;
  }
  RaycastHit hit;
  EXPECT_TRUE(Physics::linecast({0, 1, 0}, {0, 1, 6}, hit, ~(1 << 10)));
  EXPECT_EQ(hit.gameObject()->name(), "Glass");
  EXPECT_FALSE(Physics::linecast({0, 1, -0.6f}, {0, 1, -2}));
}

// A row of posts, a mix of boxes, capsules and a body part, spread so the broad phase's tree
// holds them in no particular order: from either end a ray gets the nearest post the mask lets
// through, and the nearest of several at one spot.
TEST_F(EngineTest, RaysAlongARowOfPostsGetTheNearestFromEitherEnd) {
  std::string objects;
  for (int i = 0; i < 60; ++i) {
    const float z = 2.0f + 1.5f * static_cast<float>((i * 37) % 60);  // shuffled along the row
    const int layer = i % 3 == 0 ? 10 : 0;
    std::string shape =
        i % 4 == 1 ? R"({"type": "CapsuleCollider", "radius": 0.2, "height": 1})"
        : i % 4 == 2
            ? R"({"type": "BoxCollider", "size": [0.3, 1, 0.3]}, {"type": "Rigidbody", "isKinematic": true})"
            : R"({"type": "BoxCollider", "size": [0.3, 1, 0.3]})";
    objects += (i ? "," : "") + std::string(R"({"name": "Post)") + std::to_string(i) + R"(", "layer": )" +
               std::to_string(layer) + R"(, "position": [0, 5, )" + std::to_string(z) +
               R"(], "components": [)" + shape + "]}";
  }
  loadScene(scene(objects));
  frames(1);
  auto nearest = [](Vec3 from, Vec3 way, int mask) {
    RaycastHit hit;
    return Physics::raycast(from, way, hit, 200, mask) ? hit.gameObject()->name() : std::string("none");
  };
  // Post k stands in slot (k * 37) % 60 along z: slots 0, 1, 2 hold posts 0, 13, 26 and
  // slots 59, 58, 57 hold posts 47, 34, 21; every third post (0, 21, ...) is on layer 10.
  EXPECT_EQ(nearest({0, 5, 0}, {0, 0, 1}, ~0), "Post0");
  EXPECT_EQ(nearest({0, 5, 100}, {0, 0, -1}, ~0), "Post47");
  EXPECT_EQ(nearest({0, 5, 0}, {0, 0, 1}, ~(1 << 10)), "Post13");
  EXPECT_EQ(nearest({0, 5, 100}, {0, 0, -1}, 1 << 10), "Post21");
  EXPECT_EQ(nearest({0, 5, 0}, {0, 0, -1}, ~0), "none");
}

TEST_F(EngineTest, MovedCollidersAreSeenAtTheNextStep) {
  loadScene(scene(
      R"({"name": "Door", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [1, 2, 0.1]}]})"));
  frames(1);
  EXPECT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 5));
  obj("Door")->transform().setPosition({5, 1, 3});
  frames(1);
  EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 5));
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast({5, 1, 0}, {0, 0, 1}, hit, 5));
  EXPECT_EQ(hit.gameObject()->name(), "Door");
}

TEST_F(EngineTest, TriggersReportEnterStayAndLeaveToBothSidesWithTheOtherSidesNameAndTag) {
  loadScene(scene(R"(
      {"name": "Room", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "triggerLog"}]},
      {"name": "Ball", "tag": "kula", "position": [5, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.3},
        {"type": "Rigidbody", "useGravity": false}, {"type": "triggerLog"}]})"));
  auto* room = get<triggerLog>("Room");
  auto* ball = get<triggerLog>("Ball");
  frames(3);
  EXPECT_EQ(room->enters, 0);
  obj("Ball")->transform().setPosition({0, 1, 0});
  frames(1);
  EXPECT_EQ(room->enters, 1);
  EXPECT_EQ(room->lastTag, "kula");
  EXPECT_EQ(room->lastName, "Ball");
  EXPECT_EQ(ball->enters, 1);
  EXPECT_EQ(ball->lastName, "Room");
  int before = room->stays;
  frames(10, 0.02f);                    // one step a frame
  EXPECT_EQ(room->stays - before, 10);  // every step while inside
  get<Rigidbody>("Ball")->setVelocity({10, 0, 0});
  frames(30);
  EXPECT_EQ(room->exits, 1);
  EXPECT_EQ(ball->exits, 1);
  EXPECT_EQ(room->trace, "EBall XBall ");
}

TEST_F(EngineTest, HidingInsideAVolumeSendsNoLeaveAndShowingEntersAgain) {
  loadScene(scene(R"(
      {"name": "Hole", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "triggerLog"}]},
      {"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [{"type": "CharacterController", "height": 1.8}]})"));
  auto* hole = get<triggerLog>("Hole");
  frames(2);
  EXPECT_EQ(hole->enters, 1);
  EXPECT_EQ(hole->lastTag, "Player");
  obj("Player")->setActive(false);
  frames(5);
  EXPECT_EQ(hole->exits, 0);
  obj("Player")->setActive(true);
  frames(2);
  EXPECT_EQ(hole->enters, 2);
  // Switching the volume off is quiet too; destroying the player ends the pair without a call.
  get<BoxCollider>("Hole")->setEnabled(false);
  frames(2);
  EXPECT_EQ(hole->exits, 0);
  get<BoxCollider>("Hole")->setEnabled(true);
  frames(2);
  EXPECT_EQ(hole->enters, 3);
  destroy(obj("Player"));
  frames(3);
  EXPECT_EQ(hole->exits, 0);
  EXPECT_EQ(hole->trace, "EPlayer EPlayer EPlayer ");
}

TEST_F(EngineTest, ATriggerUnderAFallingBodyTellsTheBodysOwnerWhenItLands) {
  // A vase with a fall volume on a child object: the floor (static) enters it; the vase's own
  // behaviours hear it too. A disabled behaviour hears nothing.
  loadScene(scene(R"({"name": "Vas", "position": [0, 2, 0],
      "components": [{"type": "BoxCollider", "size": [0.3, 0.5, 0.3]}, {"type": "Rigidbody"}, {"type": "triggerLog"}],
      "children": [{"name": "FallVolume", "position": [0, -0.3, 0],
        "components": [{"type": "BoxCollider", "size": [0.4, 0.2, 0.4], "isTrigger": true}, {"type": "triggerLog"}]}]})"));
  auto* vase = get<triggerLog>("Vas");
  auto* volume = get<triggerLog>("Vas/FallVolume");
  frames(20);
  EXPECT_EQ(volume->enters, 0);
  frames(60);
  EXPECT_EQ(volume->enters, 1);
  EXPECT_EQ(volume->lastTag, "golv");
  EXPECT_EQ(vase->enters, 1);
  EXPECT_EQ(vase->lastName, "Floor");
  volume->setEnabled(false);
  int before = volume->stays;
  frames(5);
  EXPECT_EQ(volume->stays, before);
  EXPECT_GT(vase->stays, 0);
}

TEST_F(EngineTest, DebugDataIsThereForALaterView) {
  loadScene(scene(R"({"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true}]})"));
  std::vector<Vec3> v;
  std::vector<int> t;
  Physics::debugColliderTriangles(v, t, false);
  EXPECT_EQ(t.size(), 36u);  // the floor's box only
  Physics::debugColliderTriangles(v, t, true);
  EXPECT_EQ(t.size(), 72u);
  Physics::setRecordRays(true);
  Physics::raycast({0, 3, 0}, {0, -1, 0}, 10);
  ASSERT_EQ(Physics::recentRays().size(), 1u);
  EXPECT_TRUE(Physics::recentRays()[0].hit);
  EXPECT_NEAR(Physics::recentRays()[0].to.y, 0.0f, 1e-3f);
}

TEST_F(EngineTest, ARestingTriggerStillSeesStaticCollidersMovedOrSwitchedIntoIt) {
  // Triggers stop re-checking pairs of resting things after a few steps; moving or switching
  // on a collider near one must wake it.
  loadScene(scene(R"(
      {"name": "Volume", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "triggerLog"}]},
      {"name": "Door", "position": [6, 5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 1, 1]}]},
      {"name": "Plank", "position": [0, 5, 0.5], "components": [{"type": "BoxCollider", "size": [0.5, 0.2, 0.2], "enabled": false}]})"));
  auto* log = get<triggerLog>("Volume");
  frames(20);
  EXPECT_EQ(log->enters, 0);
  obj("Door")->transform().setPosition({0.5f, 5, 0});
  frames(2);
  EXPECT_EQ(log->enters, 1);
  EXPECT_EQ(log->lastName, "Door");
  frames(20);
  get<BoxCollider>("Plank")->setEnabled(true);
  frames(2);
  EXPECT_EQ(log->enters, 2);
  EXPECT_EQ(log->lastName, "Plank");
  int stays = log->stays;
  frames(10, 0.02f);
  EXPECT_EQ(log->stays - stays, 20);  // both pairs stay every step while at rest
  obj("Door")->transform().setPosition({6, 5, 0});
  frames(2);
  EXPECT_EQ(log->exits, 1);
  EXPECT_EQ(log->trace, "EDoor EPlank XDoor ");
}

// Triggers meet other shapes by their true outlines, not their bounding boxes: each case puts
// something inside a volume's bounding box, just in or just out of the shape itself.
TEST_F(EngineTest, TriggersMeetShapesByTheirOutlinesNotTheirBounds) {
  struct Case {
    const char* what;
    const char* volume;  // the trigger's transform and collider (its log is added to the list)
    const char* thing;   // the other object's transform and components
    const char* meets;   // the name the volume hears, or nullptr
  };
  const Case cases[] = {
      {"a turned box's corner region is empty",
       R"("rotation": [0, 45, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true})",
       R"("position": [1.1, 5, 1.1], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}])",
       nullptr},
      {"a turned box met on its face",
       R"("rotation": [0, 45, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true})",
       R"("position": [1.4, 5, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}])",
       "Thing"},
      {"a box only touching a face",
       R"("components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true})",
       R"("position": [1.25, 5, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}])",
       nullptr},
      // Two edges crossing at right angles, only an edge axis tells these apart.
      {"an edge over a crossing edge, a gap between",
       R"("rotation": [0, 0, 45], "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true})",
       R"("position": [0, 6.1107, 0], "rotation": [45, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}])",
       nullptr},
      {"an edge into a crossing edge",
       R"("rotation": [0, 0, 45], "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true})",
       R"("position": [0, 6.0107, 0], "rotation": [45, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}])",
       "Thing"},
      {"past a capsule's round end",
       R"("components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0, "isTrigger": true})",
       R"("position": [1.45, 5.45, 0.45], "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}])",
       nullptr},
      {"a capsule's side",
       R"("components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0, "isTrigger": true})",
       R"("position": [0, 5.54, 0], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}])",
       "Thing"},
      {"a sphere beside a capsule's end",
       R"("components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true})",
       R"("position": [0.65, 6.65, 0], "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 2}])",
       nullptr},
      {"a sphere against a capsule's side",
       R"("components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true})",
       R"("position": [0.7, 5.5, 0], "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 2}])",
       "Thing"},
      {"the one part of a body that reaches in",
       R"("components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true})",
       R"("position": [0, 5, 2], "components": [{"type": "Rigidbody", "isKinematic": true}], "children": [
          {"name": "Near", "position": [0, 0, -1.4], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]},
          {"name": "Far", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]}])",
       "Near"},
      {"a mesh outline, answered by contacts",
       R"("components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true})",
       R"("position": [0, 5, 0.4], "scale": [2, 2, 2], "components": [{"type": "MeshCollider", "primitive": "ramp"}])",
       "Thing"},
  };
  for (const Case& c : cases) {
    loadScene(scene(std::string(R"({"name": "Volume", "position": [0, 5, 0], )") + c.volume +
                    R"(, {"type": "triggerLog"}]}, {"name": "Thing", )" + c.thing + "}"));
    frames(3);
    auto* log = get<triggerLog>("Volume");
    if (c.meets) {
      EXPECT_EQ(log->enters, 1) << c.what;
      EXPECT_EQ(log->lastName, c.meets) << c.what;
    } else {
      EXPECT_EQ(log->enters, 0) << c.what << " (heard " << log->lastName << ")";
    }
  }
}

// Sliding tiles: static boxes moved by script between resting probe volumes. The probe of the
// cell a tile leaves hears it go even though their bounds still touch; the probe of the cell it
// enters hears it come.
TEST_F(EngineTest, AStaticBoxMovedByScriptLeavesAndEntersRestingVolumes) {
  loadScene(scene(R"(
      {"name": "ProbeA", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "size": [0.48, 0.4, 0.48], "isTrigger": true},
        {"type": "triggerLog"}]},
      {"name": "ProbeB", "position": [0.5, 5, 0], "components": [{"type": "BoxCollider", "size": [0.48, 0.4, 0.48], "isTrigger": true},
        {"type": "triggerLog"}]},
      {"name": "Tile", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.1, 0.5]}]})"));
  auto* a = get<triggerLog>("ProbeA");
  auto* b = get<triggerLog>("ProbeB");
  frames(20);  // everything rests
  EXPECT_EQ(a->enters, 1);
  EXPECT_EQ(b->enters, 0);
  obj("Tile")->transform().setPosition({0.5f, 5, 0});
  frames(3);
  EXPECT_EQ(a->exits, 1);
  EXPECT_EQ(b->enters, 1);
  frames(20);
  obj("Tile")->transform().setPosition({0, 5, 0});
  frames(3);
  EXPECT_EQ(b->exits, 1);
  EXPECT_EQ(a->enters, 2);
  EXPECT_EQ(a->trace, "ETile XTile ETile ");
  EXPECT_EQ(b->trace, "ETile XTile ");
}

// A kinematic shelf that stands still lets what rests on it sleep; moving it by script wakes
// them, so a shelf pulled away drops its vase. A trigger on the still shelf keeps its stays.
TEST_F(EngineTest, AStillKinematicShelfLetsItsLoadSleepAndAMovedOneWakesIt) {
  loadScene(scene(R"({"name": "Shelf", "position": [0, 2, 0],
      "components": [{"type": "BoxCollider", "size": [2, 0.2, 1]}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Vase", "position": [0, 2.4, 0],
      "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "Rigidbody", "mass": 1}]},
      {"name": "Sensor", "position": [0, 2.4, 0],
      "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2], "isTrigger": true},
                     {"type": "triggerLog"}]})"));
  auto* vase = get<Rigidbody>("Vase");
  frames(60 * 6);  // the shelf sleeps after 2 s still, the vase 2 s after that
  EXPECT_TRUE(vase->isSleeping());
  EXPECT_NEAR(obj("Vase")->transform().position().y, 2.3f, 0.05f);
  auto* log = get<triggerLog>("Sensor");
  const int stays = log->stays;
  frames(10);
  EXPECT_GE(log->stays, stays + 8);                  // the sleeping vase is still inside the sensor
  obj("Shelf")->transform().setPosition({3, 2, 0});  // pulled out from under it
  frames(60);
  EXPECT_LT(obj("Vase")->transform().position().y, 1.0f);
}

// A kinematic body hidden inside a volume and shown again, then moved out by script, leaves.
TEST_F(EngineTest, AKinematicBodyShownAgainLeavesAVolumeWhenMovedOut) {
  loadScene(scene(R"({"name": "Volume", "position": [0, 1, 0],
      "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "triggerLog"}]},
      {"name": "Walker", "position": [0.3, 1, 0],
      "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
                     {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})"));
  auto* log = get<triggerLog>("Volume");
  frames(3);
  EXPECT_EQ(log->enters, 1);
  frames(60 * 3);  // both asleep by now
  obj("Walker")->setActive(false);
  frames(3);
  obj("Walker")->setActive(true);
  frames(3);
  EXPECT_EQ(log->enters, 2);  // no leave on hiding, a new enter on showing
  const int exits = log->exits;
  obj("Walker")->transform().setPosition({10, 1, 0});
  frames(3);
  EXPECT_EQ(log->exits, exits + 1);
}

// Resting walls are synced lazily: switching one off through setEnabled, hiding it or moving it
// counts at the next step; a shape or switch written straight into its fields is seen within
// half a second (the periodic full sync).
TEST_F(EngineTest, ARestingWallSeesSwitchesMovesAndDirectWrites) {
  loadScene(R"({"objects": [{"name": "Wall", "position": [0, 0, 5],
      "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]}]})");
  auto* wall = get<BoxCollider>("Wall");
  auto blocked = [&] {
    RaycastHit hit;
    return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20);
  };
  frames(30);
  EXPECT_TRUE(blocked());
  wall->setEnabled(false);
  frames(2);
  EXPECT_FALSE(blocked());
  wall->setEnabled(true);
  frames(2);
  EXPECT_TRUE(blocked());
  obj("Wall")->transform().setPosition({10, 0, 5});  // moved aside
  frames(2);
  EXPECT_FALSE(blocked());
  obj("Wall")->transform().setPosition({0, 0, 5});
  frames(2);
  EXPECT_TRUE(blocked());
  wall->size = {0.2f, 4, 0.2f};  // written straight into the fields: a post beside the ray
  wall->center = {3, 0, 0};
  frames(40);  // more than 25 steps
  EXPECT_FALSE(blocked());
  wall->enabled = false;
  wall->center = {0, 0, 0};
  frames(40);
  EXPECT_FALSE(blocked());
  wall->enabled = true;
  frames(40);
  EXPECT_TRUE(blocked());
}
