// The walkable mesh, agents and carving obstacles on small fixture scenes.
#include "platform/navigation.h"

#include <filesystem>
#include <fstream>

#include "engine/navigation/nav_world.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {
std::string floorAnd(const std::string& objects) {
  return R"({"objects": [{"name": "NavSettings", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [24, 1, 24], "navStatic": true}]},)" +
         objects + "]}";
}

// Steps the engine one fixed step a frame until the agent stops or time runs out; returns the
// largest |x| it reached on the way.
float runAgent(EngineTest& t, Engine& e, NavMeshAgent& a, float seconds) {
  float widest = 0;
  for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
    e.frame(0.02f);
    widest = std::max(widest, std::abs(a.transform().position().x));
    if (i > 5 && a.velocity() == Vec3{}) break;
  }
  (void)t;
  return widest;
}

// A wall across z = 0 with a doorway at x = 0 (its door carves while closed) and a far gap at x = 10.
const char* kWallWithDoor = R"(
    {"name": "WallA", "position": [-6.4, 1, 0], "components": [{"type": "BoxCollider", "size": [11.2, 2, 0.3], "navStatic": true}]},
    {"name": "WallB", "position": [4.9, 1, 0], "components": [{"type": "BoxCollider", "size": [8.2, 2, 0.3], "navStatic": true}]},
    {"name": "WallC", "position": [11.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 0.3], "navStatic": true}]},
    {"name": "Door", "position": [0, 1, 0], "components": [{"type": "NavMeshObstacle", "size": [1.8, 2, 0.4], "carving": true}]},
    {"name": "Vetla", "position": [0, 0, -5], "components": [{"type": "NavMeshAgent", "speed": 4, "acceleration": 20, "radius": 0.4}]})";
}  // namespace

TEST_F(EngineTest, AnAgentGoesRoundABoxAndStopsWithZeroVelocity) {
  loadScene(floorAnd(R"(
      {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 4], "navStatic": true}]},
      {"name": "Vetla", "position": [-6, 0.5, 0], "components": [{"type": "NavMeshAgent", "speed": 3, "stoppingDistance": 0.5}]})"));
  ASSERT_TRUE(Navigation::hasMesh());
  auto* a = get<NavMeshAgent>("Vetla");
  frames(2, 0.02f);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(obj("Vetla")->transform().position().y, 0.0f, 0.15f);  // placed on the mesh
  Navigation::NavPath path;
  ASSERT_TRUE(Navigation::calculatePath({-6, 0, 0}, {6, 0, 0}, path));
  EXPECT_TRUE(path.complete);
  EXPECT_GT(path.length(), 12.5f);  // round the crate, not through it
  EXPECT_GE(path.corners.size(), 3u);

  EXPECT_TRUE(a->setDestination({6, 0, 0}));
  frames(5, 0.02f);
  EXPECT_GT(a->velocity().length(), 0.5f);
  EXPECT_LE(a->velocity().length(), 3.01f);
  runAgent(*this, *engine, *a, 20);
  Vec3 p = obj("Vetla")->transform().position();
  EXPECT_NEAR(distance(p, {6, p.y, 0}), 0.5f, 0.1f);  // stopped at its stopping distance
  EXPECT_EQ(a->velocity(), Vec3{});
  frames(10, 0.02f);
  EXPECT_EQ(a->velocity(), Vec3{});
  EXPECT_EQ(obj("Vetla")->transform().position(), p);
  a->setDestination({6, 0, 0});  // asked again for where it stands: stays put
  frames(3, 0.02f);
  EXPECT_EQ(a->velocity(), Vec3{});
}

TEST_F(EngineTest, SpeedZeroHoldsAnAgentAndSettingItsPositionPutsItOnTheMesh) {
  loadScene(floorAnd(
      R"({"name": "Vetla", "position": [-6, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 2}]})"));
  auto* a = get<NavMeshAgent>("Vetla");
  a->setDestination({6, 0, 6});
  frames(20, 0.02f);
  EXPECT_GT(a->velocity().length(), 0.1f);
  a->speed = 0;
  frames(1, 0.02f);
  EXPECT_EQ(a->velocity(), Vec3{});
  Vec3 held = obj("Vetla")->transform().position();
  frames(20, 0.02f);
  EXPECT_EQ(obj("Vetla")->transform().position(), held);
  // Placed by script a little above the floor: it lands on the mesh and walks on from there.
  obj("Vetla")->transform().setPosition({3, 1.2f, -3});
  a->speed = 2;
  frames(1, 0.02f);
  Vec3 p = obj("Vetla")->transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.15f);
  EXPECT_NEAR(p.x, 3.0f, 0.1f);
  runAgent(*this, *engine, *a, 10);
  EXPECT_LT(distance(obj("Vetla")->transform().position(), {6, 0, 6}), 0.2f);
  EXPECT_EQ(a->velocity(), Vec3{});
  // Warping far off the mesh finds the nearest point of it.
  a->warp({30, 0, 0});
  EXPECT_FALSE(a->isOnNavMesh());
  a->warp({11.5f, 0, 0});
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(obj("Vetla")->transform().position().x, 11.8f);
}

TEST_F(EngineTest, ACarvingDoorForcesTheLongWayUntilItOpens) {
  loadScene(floorAnd(kWallWithDoor));
  frames(1, 0.02f);
  Navigation::NavPath closed, open;
  ASSERT_TRUE(Navigation::calculatePath({0, 0, -5}, {0, 0, 5}, closed));
  EXPECT_GT(closed.length(), 17.0f);  // out to the far gap and back
  get<NavMeshObstacle>("Door")->carving = false;
  frames(2, 0.02f);  // the cut goes within a step or two
  ASSERT_TRUE(Navigation::calculatePath({0, 0, -5}, {0, 0, 5}, open));
  EXPECT_NEAR(open.length(), 10.0f, 0.3f);

  // An agent takes the way that is open when it walks.
  get<NavMeshObstacle>("Door")->carving = true;
  frames(2, 0.02f);
  auto* a = get<NavMeshAgent>("Vetla");
  a->setDestination({0, 0, 5});
  float widest = runAgent(*this, *engine, *a, 15);
  EXPECT_GT(widest, 7.0f);
  EXPECT_LT(distance(obj("Vetla")->transform().position(), {0, 0, 5}), 0.2f);
  a->setDestination({0, 0, -5});
  frames(10, 0.02f);
  get<NavMeshObstacle>("Door")->carving = false;  // opened while she is under way
  widest = 0;
  for (int i = 0; i < 600 && !(i > 20 && a->velocity() == Vec3{}); ++i) {
    frames(1, 0.02f);
    if (i > 3) widest = std::max(widest, std::abs(obj("Vetla")->transform().position().x));
  }
  EXPECT_LT(widest, 3.0f);  // turned back for the door
  EXPECT_LT(distance(obj("Vetla")->transform().position(), {0, 0, -5}), 0.2f);
  // Hiding the door's object stops the cut as well.
  get<NavMeshObstacle>("Door")->carving = true;
  obj("Door")->setActive(false);
  frames(2, 0.02f);
  ASSERT_TRUE(Navigation::calculatePath({0, 0, -5}, {0, 0, 5}, open));
  EXPECT_LT(open.length(), 10.5f);
}

TEST_F(EngineTest, ATurnedObstacleCutsAlongItsOwnAxis) {
  // A long thin obstacle turned a quarter: it now lies along z and blocks the way in x.
  loadScene(floorAnd(R"({"name": "Bar", "position": [0, 1, 0], "rotation": [0, 90, 0],
      "components": [{"type": "NavMeshObstacle", "size": [20, 2, 0.5], "carving": true}]})"));
  frames(2, 0.02f);
  Navigation::NavPath across, along;
  ASSERT_TRUE(Navigation::calculatePath({-5, 0, 0}, {5, 0, 0}, across));
  EXPECT_FALSE(across.complete && across.length() < 11);
  ASSERT_TRUE(Navigation::calculatePath({3, 0, -8}, {3, 0, 8}, along));
  EXPECT_NEAR(along.length(), 16.0f, 0.3f);
}

// A door leaf swings in small turns each step; the cut may lag while it moves, but once it rests
// the cut is where it stands (a jump of a few degrees after the swing as well).
TEST_F(EngineTest, ASwingingObstacleIsCutWhereItComesToRest) {
  loadScene(floorAnd(R"({"name": "Bar", "position": [0, 1, 0],
      "components": [{"type": "NavMeshObstacle", "size": [20, 2, 0.5], "carving": true}]})"));
  frames(2, 0.02f);
  Navigation::NavPath across, along;
  ASSERT_TRUE(Navigation::calculatePath({3, 0, -8}, {3, 0, 8}, along));
  EXPECT_GT(along.length(), 17.0f);  // round an end of the bar
  Transform& t = obj("Bar")->transform();
  for (int i = 1; i <= 60; ++i) {
    t.setEulerAngles({0, 1.5f * static_cast<float>(i), 0});
    frames(1, 0.02f);
  }
  frames(2, 0.02f);
  ASSERT_TRUE(Navigation::calculatePath({3, 0, -8}, {3, 0, 8}, along));
  EXPECT_NEAR(along.length(), 16.0f, 0.3f);
  ASSERT_TRUE(Navigation::calculatePath({-5, 0, 0}, {5, 0, 0}, across));
  EXPECT_FALSE(across.complete && across.length() < 11);

  // At rest, turned 10 degrees more in one step: cut as a bar loaded at that angle is.
  Navigation::NavPath before, after, fresh;
  ASSERT_TRUE(Navigation::calculatePath({-3, 0, -6}, {3, 0, 6}, before));
  t.setEulerAngles({0, 100, 0});
  frames(3, 0.02f);
  ASSERT_TRUE(Navigation::calculatePath({-3, 0, -6}, {3, 0, 6}, after));
  loadScene(floorAnd(R"({"name": "Bar", "position": [0, 1, 0], "rotation": [0, 100, 0],
      "components": [{"type": "NavMeshObstacle", "size": [20, 2, 0.5], "carving": true}]})"));
  frames(2, 0.02f);
  ASSERT_TRUE(Navigation::calculatePath({-3, 0, -6}, {3, 0, 6}, fresh));
  EXPECT_GT(std::fabs(before.length() - fresh.length()), 0.5f);
  EXPECT_NEAR(after.length(), fresh.length(), 0.3f);
}

TEST_F(EngineTest, TheMeshComesFromTheCacheTheSecondTimeAndABadCacheIsRebuilt) {
  auto* nav = static_cast<NavigationWorld*>(engine->service("navigation"));
  nav->cacheDir = dir + "/navcache";
  std::string scene = floorAnd(
      R"({"name": "Crate", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 4], "navStatic": true}]})");
  loadScene(scene);
  EXPECT_EQ(Navigation::lastBuildKind(), 1);
  Navigation::NavPath first, second;
  ASSERT_TRUE(Navigation::calculatePath({-6, 0, 0}, {6, 0, 0}, first));
  loadScene(scene);
  EXPECT_EQ(Navigation::lastBuildKind(), 2);
  ASSERT_TRUE(Navigation::calculatePath({-6, 0, 0}, {6, 0, 0}, second));
  EXPECT_FLOAT_EQ(first.length(), second.length());
  // Another geometry has another key.
  obj("Crate")->transform().setPosition({2, 1, 0});
  Navigation::rebuild();
  EXPECT_EQ(Navigation::lastBuildKind(), 1);
  // Damaged files are set aside by building afresh.
  for (auto& f : std::filesystem::directory_iterator(nav->cacheDir)) {
    std::fstream io(f.path(), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(40);
    io.write("garbage!garbage!garbage!", 24);
  }
  loadScene(scene);
  EXPECT_EQ(Navigation::lastBuildKind(), 1);
  ASSERT_TRUE(Navigation::calculatePath({-6, 0, 0}, {6, 0, 0}, second));
  EXPECT_FLOAT_EQ(first.length(), second.length());
  for (auto& f : std::filesystem::directory_iterator(nav->cacheDir))
    std::filesystem::resize_file(f.path(), 30);
  loadScene(scene);
  EXPECT_EQ(Navigation::lastBuildKind(), 1);
}

TEST_F(EngineTest, OnlyMarkedStaticCollidersAreWalkedOnAndTheDebugMeshIsThere) {
  loadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10], "navStatic": true}]},
      {"name": "Table", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [3, 0.2, 3]}]},
      {"name": "Crate", "position": [3, 3, 3], "components": [{"type": "BoxCollider", "size": [3, 0.2, 3], "navStatic": true}, {"type": "Rigidbody", "isKinematic": true}]}]})");
  Vec3 on;
  // The unmarked table and the body are not part of the mesh: the floor under them is.
  ASSERT_TRUE(Navigation::samplePosition({0, 1.2f, 0}, 1.5f, on));
  EXPECT_NEAR(on.y, 0.0f, 0.15f);
  ASSERT_TRUE(Navigation::samplePosition({3, 3.2f, 3}, 4.0f, on));
  EXPECT_NEAR(on.y, 0.0f, 0.15f);
  EXPECT_FALSE(Navigation::samplePosition({0, 5, 0}, 1.0f, on));
  std::vector<Vec3> v;
  std::vector<int> t;
  Navigation::debugTriangles(v, t);
  EXPECT_GE(t.size(), 6u);
  for (Vec3 p : v) EXPECT_NEAR(p.y, 0.0f, 0.2f);
  // No marked geometry, no mesh; agents then stand still.
  loadScene(R"({"objects": [{"name": "Vetla", "components": [{"type": "NavMeshAgent"}]}]})");
  EXPECT_FALSE(Navigation::hasMesh());
  EXPECT_FALSE(get<NavMeshAgent>("Vetla")->setDestination({1, 0, 1}));
  frames(5, 0.02f);
  EXPECT_EQ(get<NavMeshAgent>("Vetla")->velocity(), Vec3{});
}
