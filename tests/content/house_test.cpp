// The house scene as committed: it loads cleanly, holds what the manifest lists, her mesh joins
// every patrol point, and the crawl hole takes a crouched player but not a standing one.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {

struct Requirement {
  int line = 0;
  std::string kind, name, tag;
};

std::vector<Requirement> readManifest() {
  std::vector<Requirement> out;
  std::ifstream in(VETLA_HOUSE_MANIFEST);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Requirement r;
    r.line = line;
    words >> r.kind >> r.name >> r.tag;
    out.push_back(r);
  }
  return out;
}

// One engine with the house loaded for the whole suite; its walkable mesh comes from the cache
// in the test data folder after the first run.
class House : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("VETLA_DATA_DIR");
    tempDir_ = data && *data ? std::string() : test::makeTempDir();
    EngineOptions o;
    o.contentDir = VETLA_CONTENT_DIR;
    o.dataDir = tempDir_.empty() ? std::string(data) + "/content" : tempDir_;
    o.seeded = true;
    o.echoLog = true;  // warnings go to stderr with their mark, which the load test reads
    testing::internal::CaptureStderr();
    engine_ = std::make_unique<Engine>(o);
    auto t0 = std::chrono::steady_clock::now();
    engine_->loadSceneNow("Scene");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    loadLog_ = testing::internal::GetCapturedStderr();
    // For the record only; the speed goal itself belongs to a benchmark.
    std::printf("house: loaded in %.1f ms, walkable mesh %s\n", ms,
                Navigation::lastBuildKind() == 2 ? "from the cache" : "built");
    engine_->log().echo = false;
  }
  static void TearDownTestSuite() {
    engine_.reset();
    if (!tempDir_.empty()) test::removeTree(tempDir_);
  }
  static GameObject* find(const std::string& name) { return engine_->world().find(name); }

  static std::unique_ptr<Engine> engine_;
  static std::string loadLog_;
  static std::string tempDir_;
};
std::unique_ptr<Engine> House::engine_;
std::string House::loadLog_;
std::string House::tempDir_;

bool onMesh(Vec3 p, Vec3& snapped) { return Navigation::samplePosition(p, 0.6f, snapped); }

}  // namespace

TEST_F(House, LoadsWithoutWarnings) {
  EXPECT_NE(loadLog_.find("Loaded scene \"Scene\""), std::string::npos) << loadLog_;
  EXPECT_EQ(loadLog_.find("warning"), std::string::npos) << loadLog_;
  EXPECT_TRUE(Navigation::hasMesh());
}

TEST_F(House, HoldsEverythingTheManifestLists) {
  std::vector<Requirement> reqs = readManifest();
  ASSERT_GT(reqs.size(), 20u) << "manifest not found at " << VETLA_HOUSE_MANIFEST;
  World& w = engine_->world();
  for (const Requirement& r : reqs) {
    SCOPED_TRACE("house_manifest.txt:" + std::to_string(r.line) + ": " + r.kind + " " + r.name);
    if (r.kind == "tag") {
      EXPECT_GT(w.countTagged(r.name), 0u);
      continue;
    }
    ASSERT_TRUE(r.kind == "name" || r.kind == "nav" || r.kind == "patrol") << "unknown kind";
    GameObject* o = w.find(r.name);
    ASSERT_NE(o, nullptr);
    if (!r.tag.empty()) {
      std::vector<GameObject*> tagged;
      w.findAllWithTag(r.tag, tagged);
      bool any = false;
      for (GameObject* t : tagged) any |= t->name() == r.name;
      EXPECT_TRUE(any) << "no " << r.name << " tagged " << r.tag;
    }
    if (r.kind != "name") {
      Vec3 p = o->transform().position(), s;
      ASSERT_TRUE(onMesh(p, s)) << "off the walkable mesh at " << p.x << " " << p.y << " " << p.z;
      EXPECT_LT(distance(p, s), 0.5f);
    }
  }
}

TEST_F(House, TheWalkableMeshJoinsEveryPairOfPatrolPoints) {
  std::vector<Vec3> pts;
  std::vector<std::string> names;
  for (const Requirement& r : readManifest())
    if (r.kind == "patrol") {
      GameObject* o = find(r.name);
      ASSERT_NE(o, nullptr) << r.name;
      pts.push_back(o->transform().position());
      names.push_back(r.name);
    }
  ASSERT_EQ(pts.size(), 16u);
  Navigation::NavPath path;
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j) {
      ASSERT_TRUE(Navigation::calculatePath(pts[i], pts[j], path)) << names[i] << " -> " << names[j];
      EXPECT_TRUE(path.complete) << names[i] << " -> " << names[j];
      // Every way goes round walls, never through them: at least the straight distance.
      EXPECT_GE(path.length() + 0.01f, distance(pts[i], pts[j])) << names[i] << " -> " << names[j];
    }
}

TEST_F(House, DoorwaysAndStairsCarryHerBetweenFloors) {
  // Hall to the attic, the cellar and the backyard: the way must climb the flights, not jump.
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"Nav2", "Nav14"}, {"Nav2", "Nav13"}, {"Nav6", "Nav16"}, {"Nav12", "Nav14"}};
  for (const Case& c : cases) {
    Vec3 a = find(c.from)->transform().position(), b = find(c.to)->transform().position();
    Navigation::NavPath path;
    ASSERT_TRUE(Navigation::calculatePath(a, b, path)) << c.from << " -> " << c.to;
    ASSERT_TRUE(path.complete) << c.from << " -> " << c.to;
    for (size_t i = 1; i < path.corners.size(); ++i) {
      Vec3 d = path.corners[i] - path.corners[i - 1];
      float run = std::sqrt(d.x * d.x + d.z * d.z);
      EXPECT_LE(std::abs(d.y), run * 0.65f + 0.5f) << c.from << " -> " << c.to << " leg " << i;
    }
  }
}

TEST_F(House, TheCrawlHoleTakesACrouchedPlayerButNotAStandingOne) {
  GameObject* kitchenEnd = find("CrawlHoleKitchenEnd");
  GameObject* garageEnd = find("CrawlHoleGarageEnd");
  ASSERT_TRUE(kitchenEnd && garageEnd);
  Vec3 start = kitchenEnd->transform().position() - Vec3{1.5f, 0, 0};
  float goalX = garageEnd->transform().position().x;
  struct Case {
    float height;
    bool passes;
  } cases[] = {{2.76f, false}, {2.31f, false}, {1.8f, true}};
  for (const Case& c : cases) {
    GameObject* probe = engine_->world().create("CrawlProbe", nullptr);
    probe->setTag("Player");
    probe->transform().setPosition(start + Vec3{0, 1.45f, 0});
    auto* cc = probe->addComponent<CharacterController>();
    cc->height = 2.76f;
    cc->radius = 0.4f;
    cc->stepOffset = 0.3f;
    for (int i = 0; i < 15; ++i) {
      engine_->frame(0.02f);
      cc->move(Physics::gravity() * 0.02f);
    }
    cc->setHeight(c.height);
    for (int i = 0; i < 250; ++i) {  // 5 s at walking pace, toward the garage
      engine_->frame(0.02f);
      cc->move((Vec3{3, 0, 0} + Physics::gravity()) * 0.02f);
    }
    float x = probe->transform().position().x;
    if (c.passes)
      EXPECT_GT(x, goalX) << "height " << c.height;
    else
      EXPECT_LT(x, kitchenEnd->transform().position().x + 1.0f)
          << "height " << c.height;  // still in the kitchen
    engine_->world().destroy(probe);
    engine_->frame(0.02f);
  }
}

TEST_F(House, CrawlSpacesAreTooLowForHerSoHerWayGoesRound) {
  // 2 units of headroom keep her 2.8-unit agent out: from one mouth to the other she walks the
  // long way (the garage door and the front door; the hall between the two bedrooms).
  struct Case {
    const char* a;
    const char* b;
    float atLeast;
  } cases[] = {{"CrawlHoleKitchenEnd", "CrawlHoleGarageEnd", 30.0f},
               {"DuctEntranceSR1", "DuctEntranceSR2", 20.0f}};
  for (const Case& c : cases) {
    Vec3 a = find(c.a)->transform().position(), b = find(c.b)->transform().position();
    Navigation::NavPath path;
    ASSERT_TRUE(Navigation::calculatePath(a, b, path)) << c.a;
    EXPECT_TRUE(path.complete) << c.a;
    EXPECT_GT(path.length(), c.atLeast) << c.a << " -> " << c.b << " straight " << distance(a, b);
  }
}

namespace {
// A player-sized capsule walking at the player's pace, one move per fixed step.
CharacterController* makeWalker(Engine& e, Vec3 feet, float height) {
  GameObject* probe = e.world().create("WalkProbe", nullptr);
  probe->setTag("Player");
  probe->transform().setPosition(feet + Vec3{0, height * 0.5f + 0.05f, 0});
  auto* cc = probe->addComponent<CharacterController>();
  cc->height = height;
  cc->radius = 0.4f;
  cc->stepOffset = 0.3f;
  cc->slopeLimit = 45;
  return cc;
}
float feetOf(const CharacterController& cc) { return cc.transform().position().y - cc.height * 0.5f; }
}  // namespace

TEST_F(House, ThePlayerWalksUpEachFlightAndThroughDoorwaysButNotThroughTheWindow) {
  // Start in front of a flight, a doorway or a wall, walk straight at 5 units/s: either the walk
  // ends beyond `mark` (along its direction) with the feet at `endFeet`, or it is held before it.
  struct Case {
    const char* what;
    Vec3 start, velocity;
    float seconds, endFeet;
    Vec3 mark;
    bool passes;
  } cases[] = {
      {"main stairs up", {-2.8f, 0, -3}, {0, 0, 5}, 2.6f, 4.4f, {0, 0, 7.0f}, true},
      {"cellar stairs down", {2.8f, 0, 8.6f}, {0, 0, -5}, 2.4f, -4.4f, {0, 0, -1.5f}, true},
      {"attic stairs up", {2.8f, 4.4f, 8.6f}, {0, 0, -5}, 2.4f, 8.8f, {0, 0, -1.5f}, true},
      {"hall into VR", {0, 0, -6}, {-5, 0, 0}, 1.6f, 0, {-5.5f, 0, 0}, true},
      {"back door into the yard", {-6.5f, 0, 6}, {0, 0, 5}, 1.6f, 0, {0, 0, 11.0f}, true},
      {"front door into the yard", {0, 0, -6}, {0, 0, -5}, 1.6f, 0, {0, 0, -11.0f}, true},
      {"garage door", {24, 0, -10}, {0, 0, 5}, 1.0f, 0, {0, 0, -5.5f}, true},
      {"kitchen window sill", {10, 0, -7}, {0, 0, -5}, 1.6f, 0, {0, 0, -9.8f}, false},
      {"upper hall rail", {-0.5f, 4.4f, 2}, {-5, 0, 0}, 1.2f, 4.4f, {-1.8f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    CharacterController* cc = makeWalker(*engine_, c.start, 2.76f);
    for (int i = 0; i < 10; ++i) {
      engine_->frame(0.02f);
      cc->move(Physics::gravity() * 0.02f);
    }
    for (int i = 0; i < static_cast<int>(c.seconds / 0.02f); ++i) {
      engine_->frame(0.02f);
      cc->move((c.velocity + Physics::gravity()) * 0.02f);
    }
    Vec3 p = cc->transform().position();
    EXPECT_NEAR(feetOf(*cc), c.endFeet, 0.15f) << c.what;
    Vec3 dir = c.velocity * (1.0f / 5.0f);
    float along = p.x * dir.x + p.z * dir.z, mark = c.mark.x * dir.x + c.mark.z * dir.z;
    if (c.passes)
      EXPECT_GT(along, mark) << c.what << " stopped at " << p.x << " " << p.y << " " << p.z;
    else
      EXPECT_LT(along, mark) << c.what << " got to " << p.x << " " << p.y << " " << p.z;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
}
