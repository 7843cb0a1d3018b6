// The house scene as committed: it loads cleanly, holds what the manifest lists, her mesh joins
// every patrol point, and the crawl hole takes a crouched player but not a standing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/background_sound.h"
#include "audio/music_fades.h"
#include "daycycle/furnitureControlls.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/physics_world.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/navigation.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {

struct Requirement {
  int line = 0;
  std::string kind, name, tag;  // tag is the third word: a tag, or a clip name
  float seconds = 0;
};

// Words split at blanks; a name with blanks is written in single quotes ('Main Camera').
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    size_t end;
    if (line[i] == '\'') {
      end = line.find('\'', i + 1);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      end = line.find(' ', i);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

bool carries(const GameObject* o, const std::string& type) {
  for (Component* c : o->components())
    if (c->typeInfo() && c->typeInfo()->name == type) return true;
  return false;
}

std::vector<Requirement> readManifest() {
  std::vector<Requirement> out;
  std::ifstream in(VETLA_HOUSE_MANIFEST);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> w = words(text);
    Requirement r;
    r.line = line;
    if (w.size() > 0) r.kind = w[0];
    if (w.size() > 1) r.name = w[1];
    if (w.size() > 2) r.tag = w[2];
    if (w.size() > 3) r.seconds = std::stof(w[3]);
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
    // These tests look at the content: the game's behaviours are switched off so the day
    // opening and her patrol do not move things while they look. The area-loop volumes stay on:
    // a test walks through them.
    for (Behaviour* bh : std::vector<Behaviour*>(engine_->world().behaviours())) {
      const std::string type = bh->typeInfo() ? bh->typeInfo()->name : std::string();
      static const char* keep[] = {"fadeBGsounds",   "TriggerNightSoundHigh", "TriggerNightSoundLow",
                                   "FadeNightSound", "backgroundSound",       "TouchControls"};
      bool kept = false;
      for (const char* k : keep) kept |= type == k;
      if (!kept) bh->setEnabled(false);
    }
    // For the record only; the speed goal itself belongs to a benchmark.
    std::printf("house: loaded in %.1f ms, walkable mesh %s\n", ms,
                Navigation::lastBuildKind() == 2 ? "from the cache" : "built");
    engine_->log().echo = false;
  }
  static void TearDownTestSuite() {
    engine_.reset();
    if (!tempDir_.empty()) test::removeTree(tempDir_);
  }
  static GameObject* find(const std::string& name) { return engine_->world().firstNamed(name); }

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
    if (r.kind == "template") {
      const PrefabAsset* a = engine_->prefab(r.name);
      ASSERT_NE(a, nullptr) << "no template";
      ASSERT_NE(a->root, nullptr);
      EXPECT_TRUE(carries(a->root.get(), r.tag)) << "its root carries no " << r.tag;
      continue;
    }
    GameObject* o = w.firstNamed(r.name);  // hidden objects count: many start hidden
    ASSERT_NE(o, nullptr);
    if (r.kind == "clip") {
      auto* a = o->getComponent<Animation>();
      ASSERT_NE(a, nullptr) << "no Animation";
      ASSERT_TRUE(a->hasClip(r.tag)) << "no clip " << r.tag;
      EXPECT_NEAR(a->length(r.tag), r.seconds, 1e-3f) << r.tag;
      continue;
    }
    if (r.kind == "sound") {
      bool any = false;
      for (Component* c : o->components())
        if (auto* s = dynamic_cast<AudioSource*>(c)) any |= s->clip == r.tag;
      EXPECT_TRUE(any) << "no AudioSource with " << r.tag;
      continue;
    }
    if (r.kind == "obstacle") {
      auto* ob = o->getComponent<NavMeshObstacle>();
      ASSERT_NE(ob, nullptr) << "no NavMeshObstacle";
      EXPECT_FALSE(ob->carving) << "carves at load";
      continue;
    }
    if (r.kind == "trigger") {
      bool any = false;
      std::vector<GameObject*> todo{o};
      while (!todo.empty()) {
        GameObject* g = todo.back();
        todo.pop_back();
        for (Component* c : g->components())
          if (auto* col = dynamic_cast<Collider*>(c)) any |= col->isTrigger;
        for (GameObject* k : g->children()) todo.push_back(k);
      }
      EXPECT_TRUE(any) << "no trigger volume";
      continue;
    }
    if (r.kind == "carries") {
      EXPECT_TRUE(carries(o, r.tag)) << "no " << r.tag;
      continue;
    }
    if (r.kind == "active" || r.kind == "inactive") {
      EXPECT_EQ(o->activeInHierarchy(), r.kind == "active");
      continue;
    }
    ASSERT_TRUE(r.kind == "name" || r.kind == "nav" || r.kind == "patrol") << "unknown kind";
    if (!r.tag.empty()) {
      std::vector<GameObject*> tagged;
      w.findAllWithTag(r.tag, tagged);
      bool any = o->tag() == r.tag;  // the first of that name, shown or hidden, or any shown one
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
Vec3 worldOf(GameObject* root, const char* part) {
  GameObject* p = std::string(part) == "." ? root : root->findChild(part);
  return p ? p->transform().position() : Vec3{1e9f, 1e9f, 1e9f};
}
// Plays a clip to its end (and a frame more).
void playOut(Engine& e, GameObject* o, const char* clip) {
  auto* a = o->getComponent<Animation>();
  ASSERT_NE(a, nullptr) << o->name();
  ASSERT_TRUE(a->play(clip)) << o->name() << " " << clip;
  for (int i = 0; i < 200 && a->isPlaying(clip); ++i) e.frame(0.02f);
  e.frame(0.02f);
}
}  // namespace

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
    const char* door = nullptr;  // opened by its clip before the walk, closed after it
    const char* open = nullptr;
    const char* close = nullptr;
  } cases[] = {
      {"main stairs up", {-2.8f, 0, -3}, {0, 0, 5}, 2.6f, 4.4f, {0, 0, 7.0f}, true},
      {"cellar stairs down", {2.8f, 0, 8.6f}, {0, 0, -5}, 2.4f, -4.4f, {0, 0, -1.5f}, true},
      {"attic door closed", {2.8f, 4.4f, 8.6f}, {0, 0, -5}, 1.0f, 4.4f, {0, 0, 6.9f}, false},
      {"attic stairs up",
       {2.8f, 4.4f, 8.6f},
       {0, 0, -5},
       2.4f,
       8.8f,
       {0, 0, -1.5f},
       true,
       "AtticDoor",
       "InnerdoorOpen",
       "InnerdoorClose"},
      {"SR1 door closed", {-1, 4.4f, -6}, {-5, 0, 0}, 1.2f, 4.4f, {-4, 0, 0}, false},
      {"SR1 door open",
       {-1, 4.4f, -6},
       {-5, 0, 0},
       1.2f,
       4.4f,
       {-4.6f, 0, 0},
       true,
       "door1",
       "InnerdoorOpen",
       "InnerdoorClose"},
      {"kitchen into RumBV, small door",
       {12, 0, -1},
       {0, 0, 5},
       1.2f,
       0,
       {0, 0, 1.4f},
       true,
       "door6",
       "SmallDoorOpen",
       "SmallDoorClose"},
      {"into the sauna",
       {-6.5f, 0, 6},
       {-5, 0, 0},
       1.2f,
       0,
       {-9.6f, 0, 0},
       true,
       "bastuDoor",
       "InnerdoorOpen",
       "InnerdoorClose"},
      {"sauna door closed", {-6.5f, 0, 6}, {-5, 0, 0}, 1.2f, 0, {-9.0f, 0, 0}, false},
      {"hall into VR", {0, 0, -6}, {-5, 0, 0}, 1.6f, 0, {-5.5f, 0, 0}, true},
      {"back door closed", {-6.5f, 0, 6}, {0, 0, 5}, 1.6f, 0, {0, 0, 10.0f}, false},
      {"back door into the yard",
       {-6.5f, 0, 6},
       {0, 0, 5},
       1.6f,
       0,
       {0, 0, 11.0f},
       true,
       "BackDoor",
       "BackDoorOpen",
       "BackDoorClose"},
      {"front door shut and barred", {0, 0, -6}, {0, 0, -5}, 1.6f, 0, {0, 0, -9.8f}, false},
      {"garage door shut", {24, 0, -10}, {0, 0, 5}, 1.0f, 0, {0, 0, -7.1f}, false},
      {"garage door open",
       {24, 0, -10},
       {0, 0, 5},
       1.0f,
       0,
       {0, 0, -5.5f},
       true,
       "garageportAnimHolder",
       "garageportOpen",
       "garageportClose"},
      {"kitchen window sill", {10, 0, -7}, {0, 0, -5}, 1.6f, 0, {0, 0, -9.8f}, false},
      {"upper hall rail", {-0.5f, 4.4f, 2}, {-5, 0, 0}, 1.2f, 4.4f, {-1.8f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    if (c.door) playOut(*engine_, find(c.door), c.open);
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
    if (c.door) playOut(*engine_, find(c.door), c.close);
  }
}

TEST_F(House, EverySoundOnASourceHasARecipe) {
  int sources = 0;
  for (GameObject* o : engine_->world().objects())
    for (Component* c : o->components())
      if (auto* s = dynamic_cast<AudioSource*>(c)) {
        ++sources;
        std::ifstream f(std::string(VETLA_CONTENT_DIR) + "/sounds/" + s->clip + ".sfx");
        EXPECT_TRUE(f.good()) << o->path() << ": no recipe for \"" << s->clip << "\"";
      }
  EXPECT_GT(sources, 0);
}

TEST_F(House, OpenablesSwingAndSlideToTheRoomSideAndCloseAgain) {
  // Each open clip moves the part toward `dir` (world) by at least `least`; the close clip
  // brings it back. Catches hinges on the wrong jamb, turns the wrong way and slides inward.
  struct Case {
    const char* name;
    const char* open;
    const char* close;
    const char* part;
    Vec3 dir;
    float least;
  } cases[] = {
      {"door1", "InnerdoorOpen", "InnerdoorClose", "door1Leaf", {-1, 0, 0}, 0.6f},
      {"door4", "InnerdoorOpen", "InnerdoorClose", "door4Leaf", {1, 0, 0}, 0.6f},
      {"door6", "SmallDoorOpen", "SmallDoorClose", "door6Leaf", {0, 0, 1}, 0.6f},
      {"door10", "SmallDoorOpen", "SmallDoorClose", "door10Leaf", {0, 0, 1}, 0.6f},
      {"BackDoor", "BackDoorOpen", "BackDoorClose", "BackDoorLeaf", {0, 0, -1}, 0.6f},
      {"AtticDoor", "InnerdoorOpen", "InnerdoorClose", "AtticDoorLeaf", {0, 0, 1}, 0.6f},
      {"bastuDoor", "InnerdoorOpen", "InnerdoorClose", "bastuDoorLeaf", {1, 0, 0}, 0.6f},
      {"playhouseDoor", "InnerdoorOpen", "InnerdoorClose", "playhouseDoorLeaf", {0, 0, -1}, 0.6f},
      {"door7", "Garde1Open", "Garde1Close", "door7Leaf", {1, 0, 0}, 0.6f},
      {"door9", "Garde1Open", "Garde1Close", "door9Leaf", {-1, 0, 0}, 0.6f},
      {"kylDoor", "KylOpen", "KylClose", "kylDoorLeaf", {-1, 0, 0}, 0.5f},
      {"kitchenDoor1", "KitchenDoor1Open", "KitchenDoor1Close", "kitchenDoor1Leaf", {-1, 0, 0}, 0.4f},
      {"kitchenDoor5", "KitchenDoor2Open", "KitchenDoor2Close", "kitchenDoor5Leaf", {-1, 0, 0}, 0.4f},
      {"vitrinDoor1", "VitrindoorVRLOpen", "VitrindoorVRLClose", "vitrinDoor1Leaf", {1, 0, 0}, 0.4f},
      {"vitrinDoor4", "VitrindoorHallOpen", "VitrindoorHallClose", "vitrinDoor4Leaf", {1, 0, 0}, 0.4f},
      {"loda1", "Loda1Open", "Loda1Close", "Loda", {0, 0, -1}, 0.3f},
      {"loda3", "Loda2Open", "Loda2Close", "ByroLoda", {0, 0, 1}, 0.3f},
      {"loda6", "Loda2Open", "Loda2Close", ".", {-1, 0, 0}, 0.3f},
      {"loda12", "Loda1Open", "Loda1Close", ".", {1, 0, 0}, 0.3f},
      {"Motorhuv", "motorhuvOpen", "motorhuvClose", "MotorhuvPanel", {0, 1, 0}, 0.5f},
      {"Baklucka", "bakluckaOpen", "bakluckaClose", "BakluckaPanel", {0, 1, 0}, 0.5f},
      {"Handskfack", "handskfackOpen", "handskfackOpen", "HandskfackPanel", {0, 0, -1}, 0.1f},
      // The cage door starts open: closing swings it back west across the cage's side.
      {"prisonDoor", "prisondoorClose", "prisondoorOpen", "prisonDoorLeaf", {-1, 0, 0}, 0.5f},
      // Single-clip doors: rewound to close. The safe opens into SR3, the gun cabinet and the
      // microwave toward the room, the secret panel a crack into the secret room.
      {"safeDoor", "safeDoorOpen", "safeDoorOpen", "safeDoorPanel", {0, 0, 1}, 0.4f},
      {"vapenskapDoor", "VapenDoorOpen", "VapenDoorOpen", "vapenskapDoorPanel", {-1, 0, 0}, 0.5f},
      {"microDoor", "MicroDoorOpen", "MicroDoorOpen", "microDoorPanel", {-1, 0, 0}, 0.3f},
      {"secretDoor", "SecretDoorOpenLittle", "SecretDoorOpenLittle", "secretDoorPanel", {1, 0, 0}, 0.1f},
      {"garageportAnimHolder", "garageportOpen", "garageportClose", "GaragePort", {0, 1, 0}, 3.0f},
  };
  for (const Case& c : cases) {
    GameObject* o = find(c.name);
    ASSERT_NE(o, nullptr) << c.name;
    Vec3 before = worldOf(o, c.part);
    playOut(*engine_, o, c.open);
    Vec3 moved = worldOf(o, c.part) - before;
    EXPECT_GT(moved.x * c.dir.x + moved.y * c.dir.y + moved.z * c.dir.z, c.least)
        << c.name << " " << c.open << " moved " << moved.x << " " << moved.y << " " << moved.z;
    if (std::string(c.open) == c.close) {
      o->getComponent<Animation>()->setSpeed(c.open, -1);
      playOut(*engine_, o, c.open);
      o->getComponent<Animation>()->setSpeed(c.open, 1);
    } else {
      playOut(*engine_, o, c.close);
    }
    EXPECT_LT(distance(worldOf(o, c.part), before), 0.02f) << c.name << " " << c.close;
  }
}

TEST_F(House, ADoorCarvingItsCutOutClosesItsDoorway) {
  // The only way into each of these rooms; with the closed door's cut-out on, her way ends at it.
  struct Case {
    const char* obstacle;
    const char* from;
    const char* to;
  } cases[] = {{"door1", "Nav7", "Nav8"}, {"door3", "Nav7", "Nav10"}, {"bastuDoorCarv", "Nav5", "Nav6"}};
  for (const Case& c : cases) {
    auto* ob = find(c.obstacle)->getComponent<NavMeshObstacle>();
    ASSERT_NE(ob, nullptr) << c.obstacle;
    Vec3 a = find(c.from)->transform().position(), b = find(c.to)->transform().position();
    Navigation::NavPath path;
    ob->carving = true;
    for (int i = 0; i < 3; ++i) engine_->frame(0.02f);
    bool found = Navigation::calculatePath(a, b, path);
    EXPECT_FALSE(found && path.complete) << c.obstacle << " carving, " << c.from << " -> " << c.to;
    ob->carving = false;
    for (int i = 0; i < 3; ++i) engine_->frame(0.02f);
    ASSERT_TRUE(Navigation::calculatePath(a, b, path)) << c.obstacle;
    EXPECT_TRUE(path.complete) << c.obstacle << " back open";
  }
}

TEST_F(House, TheRigsStartAsTheDayOpeningExpects) {
  GameObject* player = find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->activeSelf());
  auto* cc = player->getComponent<CharacterController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(cc->height, 2.76f);
  EXPECT_NEAR(cc->radius, 0.5f, 0.1f);
  EXPECT_GE(cc->slopeLimit, 35.0f);  // the flights rise at 30 degrees
  Vec3 head = find("CameraShakeAnim")->transform().localPosition();
  EXPECT_NEAR(head.y, 0.786f, 1e-4f);
  EXPECT_NEAR(head.x * head.x + head.z * head.z, 0, 1e-6f);
  GameObject* cam = find("Main Camera");
  ASSERT_NE(cam->getComponent<Camera>(), nullptr);
  EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->fieldOfView, 60);
  EXPECT_NE(cam->getComponent<AudioListener>(), nullptr);
  EXPECT_EQ(cam->parent()->name(), "CameraShakeAnim");
  GameObject* bed = find("playerInBed");
  ASSERT_TRUE(bed->activeInHierarchy());
  EXPECT_NE(bed->getComponentInChildren<Camera>(), nullptr);

  GameObject* her = find("VetlaParent");
  auto* agent = her->getComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 1.2f);
  Vec3 s;
  EXPECT_TRUE(Navigation::samplePosition(her->transform().position(), 0.3f, s));
  auto* eyes = find("VetlaEyeColor")->getComponent<MeshRenderer>();
  ASSERT_NE(eyes, nullptr);
  EXPECT_NEAR(eyes->color.r, 0.588f, 1e-3f);
  EXPECT_NEAR(eyes->color.g, 0.588f, 1e-3f);
  EXPECT_NEAR(eyes->color.b, 0.588f, 1e-3f);
  EXPECT_NE(find("VetlaEyes")->getComponent<Camera>(), nullptr);
  // Her eye camera is for looking through; it must not draw over the player's view.
  EXPECT_FALSE(find("VetlaEyes")->getComponent<Camera>()->cameraEnabled);
}

TEST_F(House, DartsHitHerVolumesAndHerSightLineMeetsThePlayersEyeFirst) {
  GameObject* her = find("VetlaParent");
  Vec3 at = her->transform().position();
  // A dart or a shot from 6 units in front of her, at body and at head height.
  for (float h : {1.2f, 2.45f}) {
    RaycastHit hit;
    Vec3 from = at + Vec3{0, h, 6};
    ASSERT_TRUE(Physics::raycast(from, Vec3{0, 0, -1}, hit, 13.0f)) << "height " << h;
    EXPECT_EQ(hit.gameObject()->tag(), "vetla") << hit.gameObject()->name();
    EXPECT_NE(hit.collider->attachedRigidbody(), nullptr) << hit.gameObject()->name();
  }
  // Her sight line skips layer 10: standing in the hall facing her, the player is seen by
  // the eye object, not stopped by their own capsule.
  GameObject* player = find("Player");
  Vec3 keep = player->transform().position();
  player->transform().setPosition(at + Vec3{0, 1.45f, -5});
  player->setActive(true);
  engine_->frame(0.02f);
  Vec3 eye = find("VetlaEyes")->transform().position();
  Vec3 target = find("PlayerEye")->transform().position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::linecast(eye, target + (target - eye) * 0.2f, hit, ~(1 << 10)));
  EXPECT_EQ(hit.gameObject()->name(), "PlayerEye");
  player->setActive(false);
  player->transform().setPosition(keep);
  engine_->frame(0.02f);
}

namespace {
// Stands in for the footstep behaviours: counts the footfall events of the walk clips.
class HouseStepCounter : public Behaviour {
 public:
  int steps = 0;
  void step() { ++steps; }
  static void reflect(Fields<HouseStepCounter>& f) { f.op("step", &HouseStepCounter::step); }
};
}  // namespace
VETLA_REGISTER(HouseStepCounter);

TEST_F(House, WalkAndHeadBobClipsCallStepAtEachFootfall) {
  GameObject* player = find("Player");
  player->setActive(true);  // hidden objects' clips stand still
  struct Case {
    const char* holder;
    const char* clip;
    int frames;
    int steps;
  } cases[] = {{"animationHolder", "Walk", 45, 2},
               {"Main Camera", "HeadBobAnimation", 45, 2},
               {"Main Camera", "HeadBobAnimation2", 50, 2},
               {"Main Camera", "HeadBobAnimation3", 55, 2}};
  for (const Case& c : cases) {
    GameObject* o = find(c.holder);
    auto* counter = o->addComponent<HouseStepCounter>();
    auto* a = o->getComponent<Animation>();
    ASSERT_TRUE(a->play(c.clip)) << c.clip;
    for (int i = 0; i < c.frames; ++i) engine_->frame(0.02f);
    EXPECT_EQ(counter->steps, c.steps) << c.holder << " " << c.clip;
    a->stop();
    engine_->world().destroy(counter);
    engine_->frame(0.02f);
  }
  player->setActive(false);
  engine_->frame(0.02f);
}

// The border volumes as placed: a body tagged "Player" carried along a line through a pair of
// them (the engine delivers the enters) leaves the loop of the side it ends on playing alone.
TEST_F(House, BorderVolumesSwapTheAreaLoopsAsThePlayerWalksThrough) {
  GameObject* body = engine_->world().create("LoopProbe", nullptr);
  body->setTag("Player");
  auto* rb = new Rigidbody();
  rb->isKinematic = true;
  body->addComponent(rb);
  auto* box = new BoxCollider();
  box->size = {0.8f, 1.0f, 0.8f};
  body->addComponent(box);
  auto volumeOf = [](const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<AudioSource>()->volume() : -1.0f;
  };
  auto walk = [&](Vec3 from, Vec3 to) {
    body->transform().setPosition(from);
    engine_->frame(0.02f);
    for (int i = 1; i <= 60; ++i) {
      body->transform().setPosition(from + (to - from) * (i / 60.0f));
      engine_->frame(0.02f);
    }
    for (int i = 0; i < 30; ++i) engine_->frame(0.02f);  // the fades take a third of a second
  };
  // Other walks of this suite (tagged "Player" too) may have ended in the cellar: back to the
  // state at load, the house loop alone.
  for (const char* n : {"Sound1", "Sound2", "Sound3"}) {
    GameObject* o = find(n);
    ASSERT_NE(o, nullptr) << n;
    o->getComponent<AudioSource>()->setVolume(std::string(n) == "Sound2" ? 0.1f : 0.0f);
    o->getComponent<backgroundSound>()->fadeUp = o->getComponent<backgroundSound>()->fadeDown = false;
  }
  struct Leg {
    const char* what;
    Vec3 from, to;
    float house, cellar, outside;
  } legs[] = {
      {"out of the back door", {-6.5f, 1.5f, 7}, {-6.5f, 1.5f, 14}, 0, 0, 0.1f},
      {"back in by the back door", {-6.5f, 1.5f, 14}, {-6.5f, 1.5f, 7}, 0.1f, 0, 0},
      {"through the crawl hole", {14, 1, -4}, {19, 1, -4}, 0, 0, 0.1f},
      {"back through the crawl hole", {19, 1, -4}, {14, 1, -4}, 0.1f, 0, 0},
      {"down the cellar stairs", {2.8f, 1.5f, 9}, {2.8f, -2.9f, -3}, 0, 0.1f, 0},
      {"up the cellar stairs", {2.8f, -2.9f, -3}, {2.8f, 1.5f, 9}, 0.1f, 0, 0},
      {"out of the front door", {0, 1.5f, -8}, {0, 1.5f, -12.5f}, 0, 0, 0.1f},
      {"in by the front door", {0, 1.5f, -12.5f}, {0, 1.5f, -8}, 0.1f, 0, 0},
  };
  for (const Leg& l : legs) {
    walk(l.from, l.to);
    EXPECT_NEAR(volumeOf("Sound2"), l.house, 1e-4) << l.what;
    EXPECT_NEAR(volumeOf("Sound1"), l.cellar, 1e-4) << l.what;
    EXPECT_NEAR(volumeOf("Sound3"), l.outside, 1e-4) << l.what;
  }
  // Going out raises the night loop, coming in lowers it.
  auto* night = find("NightSound")->getComponent<FadeNightSound>();
  walk({-6.5f, 1.5f, 7}, {-6.5f, 1.5f, 14});
  EXPECT_TRUE(night->soundHigh || volumeOf("NightSound") >= 0.4f - 1e-4f);
  walk({-6.5f, 1.5f, 14}, {-6.5f, 1.5f, 7});
  EXPECT_TRUE(night->soundLow || std::fabs(volumeOf("NightSound") - 0.15f) < 1e-4f);
  engine_->world().destroy(body);
  engine_->frame(0.02f);
}

// Buttons that can be on screen at the same moment must not cover each other, and each lies
// wholly on screen. Buttons that share a place (the hide buttons, the two fire buttons) are
// shown by volumes or items that never meet, so one of each stands for its place.
TEST_F(House, InGameButtonsThatCanShowTogetherDoNotOverlap) {
  const char* names[] = {"joystickRingTexture", "PlayerHukarSigButton", "optionButton",   "pickUpButton",
                         "dropObjectButton",    "placeObjectButton",    "openDoorButton", "hitDoorButton",
                         "bedButton1",          "shootButton",          "trapButtonGUI",  "brunnsVevButton",
                         "mittenRing"};
  struct Box {
    const char* name;
    float x0, x1, y0, y1;
  };
  std::vector<Box> boxes;
  for (const char* n : names) {
    GameObject* o = find(n);
    ASSERT_NE(o, nullptr) << n;
    ASSERT_NE(o->getComponent<OverlayImage>(), nullptr) << n;
    Vec3 p = o->transform().position(), s = o->transform().lossyScale();
    Box b{n, p.x - s.x / 2, p.x + s.x / 2, p.y - s.y / 2, p.y + s.y / 2};
    EXPECT_TRUE(b.x0 >= 0 && b.x1 <= 1 && b.y0 >= 0 && b.y1 <= 1) << n << " leaves the screen";
    boxes.push_back(b);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlap) << a.name << " covers " << b.name;
    }
}

// What the day opening finds on screen and in the speakers when the house loads.
TEST_F(House, TheScreenAndTheLoopsStartAsTheDayOpeningExpects) {
  auto* black = find("blackScreenTexture")->getComponent<OverlayImage>();
  EXPECT_TRUE(black->shown());
  EXPECT_FLOAT_EQ(black->shownOpacity(), 1.0f);  // alpha 0.5 is fully shown
  GameObject* gui = find("trapButtonGUI");
  EXPECT_TRUE(gui->activeInHierarchy());
  EXPECT_FALSE(gui->getComponent<OverlayImage>()->shown());  // the image alone is off
  EXPECT_EQ(find("removeBar")->getComponent<UIImage>()->fillAmount(), 0.0f);

  auto* touch = find("TouchControls")->getComponent<TouchControls>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->stick.get(), find("joystickRingTexture")->getComponent<OverlayImage>());
  EXPECT_EQ(touch->knob.get(), find("joystickTexture")->getComponent<OverlayImage>());
  EXPECT_EQ(touch->lookArea.get(), find("swipe"));

  int loops = 0;
  for (const char* n : {"soundHolder2", "Sound1", "Sound2", "Sound3"}) {
    GameObject* o = find(n);
    ASSERT_NE(o, nullptr) << n;
    ASSERT_NE(o->getComponent<backgroundSound>(), nullptr) << n;
    auto* src = o->getComponent<AudioSource>();
    EXPECT_TRUE(src->loop) << n;
    EXPECT_LE(src->volume(), 0.1f + 1e-6f) << n;
    loops += src->volume() > 0;
  }
  EXPECT_EQ(loops, 1) << "only the house loop plays at load";
}

// ---- templates and the restorable objects ----

namespace {
// Notes the tags of the bodies that enter its object's trigger volumes.
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> tags;
  void onTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag()); }
  bool saw(const std::string& t) const {
    for (auto& s : tags)
      if (s == t) return true;
    return false;
  }
};

const char* const kRestorables[] = {
    "LitetBordVR",    "LampaVR",         "TavlaVR",     "RumBVTavla",   "RumBVLampa",  "LjusstakeHall",
    "LjusstakeHall2", "LjusstakeCellar", "LitenTavla1", "LitenTavla2",  "LitenTavla3", "TavlaSR1",
    "ChairSR1",       "Galge",           "LampaSR2",    "LitetBordSR3", "TavlaSR3",    "TavlaKitchen",
    "Tallrik1",       "Tallrik2",        "Tallrik3",    "GallerDoor",   "WoodenBox",   "Pedistal",
    "ManikinDoll",    "MetalCanOuthouse"};
const char* const kHomePoints[] = {
    "bordVRPos",        "lampaVRPos",        "TavlaVRPos",         "TavlaRumBVPos",  "LampaRumBVPos",
    "LjusstakeHallPos", "LjusstakeHallPos2", "LjusstakeCellarPos", "LitenTavla1Pos", "LitenTavla2Pos",
    "LitenTavla3Pos",   "TavlaSR1Pos",       "ChairSR1Pos",        "GalgePos",       "LampaSR2Pos",
    "LitetBordSR3Pos",  "TavlaSR3Pos",       "TavlaKitchenPos",    "Tallrik1Pos",    "Tallrik2Pos",
    "Tallrik3Pos",      "GallerDoorPos",     "WoodenBoxPos",       "PedistalPos",    "ManikinPos",
    "BurkOHPos"};

bool hasTrigger(GameObject* o) {
  for (Component* c : o->components())
    if (auto* col = dynamic_cast<Collider*>(c); col && col->isTrigger) return true;
  for (GameObject* k : o->children())
    if (hasTrigger(k)) return true;
  return false;
}
bool hasSolid(GameObject* o) {
  for (Component* c : o->components())
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->isTrigger) return true;
  return false;
}
}  // namespace

TEST_F(House, TemplatesLoadUnderTheNamesAndTagsTheGameLooksFor) {
  // file, root name (a copy is "<root>(Clone)"), tag, has a body
  struct Case {
    const char* file;
    const char* root;
    const char* tag;
    bool body;
  } cases[] = {
      {"TempNavObjects", "TempNavObjects", "noiseobject", false},
      {"vetlaHearSound", "vetlaHearSound", "noiseobject", false},
      {"bearTrap", "bearTrap", "beartrap", true},
      {"vetlaRagdoll", "VetlaRagdoll", "", true},
      {"vetlaForceRagdoll", "VetlaRagdoll", "", true},
      {"arrow", "FlyingArrow", "", true},
      {"newArrow", "ItemArrow", "arrow", true},
      {"Teddy", "Teddy", "teddy", true},
      {"newAvbitare", "ItemAvbitare", "avbitare", true},
      {"newexitKey", "ItemExitKey", "exitkey", true},
      {"newplanka", "ItemPlanka", "plankawalk", true},
      {"newoldShotgun", "ItemOldShotgun", "shotgun", true},
      {"newbrunnsvev", "ItemBrunnsvev", "brunnsvevpickup", true},
      {"newcarKey", "ItemCarKey", "carkey", true},
  };
  testing::internal::CaptureStderr();
  engine_->log().echo = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PrefabAsset* a = engine_->prefab(c.file);
    ASSERT_NE(a, nullptr);
    Prefab p{a};
    GameObject* copy = instantiate(p, {0, -30, 0}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), std::string(c.root) + "(Clone)");
    if (*c.tag) {
      EXPECT_EQ(copy->tag(), c.tag);
    }
    EXPECT_EQ(copy->getComponent<Rigidbody>() != nullptr, c.body);
    engine_->world().destroy(copy);
  }
  engine_->frame(0.02f);
  engine_->log().echo = false;
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST_F(House, EveryRestorableStandsAtItsHomeAndItsTemplateIsTheSameObject) {
  for (size_t i = 0; i < std::size(kRestorables); ++i) {
    SCOPED_TRACE(kRestorables[i]);
    GameObject* o = find(kRestorables[i]);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(hasSolid(o));
    EXPECT_TRUE(hasTrigger(o)) << "no fall-noise volume";
    GameObject* home = find(kHomePoints[i]);
    ASSERT_NE(home, nullptr) << kHomePoints[i];
    EXPECT_LT(distance(home->transform().position(), o->transform().position()), 0.05f);
    const PrefabAsset* a = engine_->prefab(kRestorables[i]);
    ASSERT_NE(a, nullptr);
    Prefab p{a};
    GameObject* copy =
        instantiate(p, home->transform().position() + Vec3{0, 40, 0}, home->transform().rotation());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), std::string(kRestorables[i]) + "(Clone)");
    EXPECT_EQ(copy->children().size(), o->children().size());
    engine_->world().destroy(copy);
  }
  engine_->frame(0.02f);
}

TEST_F(House, RestorablesStayPutAtLoadAndNoneHearsTheFloorWhereItStands) {
  // Objects on the floor keep their fall volume clear of it, so nothing "lands" at load, and
  // nothing slides off its table while the house settles.
  std::vector<TriggerLog*> logs;
  std::vector<Vec3> start;
  for (const char* n : kRestorables) {
    GameObject* o = find(n);
    ASSERT_NE(o, nullptr);
    GameObject* t = o->findChild("FallTrigger");
    ASSERT_NE(t, nullptr) << n;
    logs.push_back(t->addComponent<TriggerLog>());
    start.push_back(o->transform().position());
  }
  for (int i = 0; i < 100; ++i) engine_->frame(0.02f);
  for (size_t i = 0; i < logs.size(); ++i) {
    EXPECT_FALSE(logs[i]->saw("golv")) << kRestorables[i];
    EXPECT_LT(distance(find(kRestorables[i])->transform().position(), start[i]), 0.1f) << kRestorables[i];
    engine_->world().destroy(logs[i]);
  }
}

TEST_F(House, ATrapOrAnObjectDroppedOnTheFloorLandsAndTheFloorEntersItsVolume) {
  struct Case {
    const char* file;
    const char* volume;  // the child whose trigger hears the landing
  } cases[] = {{"bearTrap", "TrapTrigger"},
               {"newvas", "FallTrigger"},
               {"vetlaRagdoll", "RagdollFloorTrigger"},
               {"LampaVR", "FallTrigger"}};
  Vec3 where = find("HallCentre")->transform().position() + Vec3{0, 1.2f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Prefab p{engine_->prefab(c.file)};
    ASSERT_TRUE(p);
    GameObject* copy = instantiate(p, where, Quat::identity());
    auto* log = copy->findChild(c.volume)->addComponent<TriggerLog>();
    for (int i = 0; i < 150; ++i) engine_->frame(0.02f);
    EXPECT_TRUE(log->saw("golv"));
    float y = copy->transform().position().y;
    EXPECT_NEAR(y, 0.0f, 0.6f) << "not lying on the hall floor";
    engine_->world().destroy(copy);
    engine_->frame(0.02f);
  }
}

TEST_F(House, TheTrapsJawsSnapShut) {
  Prefab p{engine_->prefab("bearTrap")};
  ASSERT_TRUE(p);
  GameObject* trap = instantiate(p, {0, -30, 0}, Quat::identity());
  GameObject* jaw = trap->findChild("JawA");
  ASSERT_NE(jaw, nullptr);
  // The jaw's turn away from upright, in degrees.
  auto tilt = [&] {
    return 2.0f * std::acos(std::min(1.0f, std::abs(jaw->transform().localRotation().w))) * 57.2958f;
  };
  EXPECT_GT(tilt(), 60.0f);  // lying open
  playOut(*engine_, trap, "Beartrap");
  EXPECT_LT(tilt(), 5.0f);
  engine_->world().destroy(trap);
  engine_->frame(0.02f);
}

TEST_F(House, TheCageHoldsAPlayerInItsWallsAndItsDoorwayClosesWithItsBars) {
  // From the middle of the cage, walking west, south or north, the bars hold; east, through
  // the open door, the way is free until the doorway's bar block is switched on.
  GameObject* spot = find("CageSpot");
  ASSERT_NE(spot, nullptr);
  Vec3 mid = spot->transform().position();
  auto* block = find("galler")->getComponent<BoxCollider>();
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->enabled) << "the doorway's block starts off";
  struct Case {
    Vec3 velocity;
    bool blockOn;
    bool out;
  } cases[] = {{{-5, 0, 0}, false, false},
               {{0, 0, -5}, false, false},
               {{0, 0, 5}, false, false},
               {{5, 0, 0}, false, true},
               {{5, 0, 0}, true, false}};
  for (const Case& c : cases) {
    block->setEnabled(c.blockOn);
    CharacterController* cc = makeWalker(*engine_, mid, 2.76f);
    for (int i = 0; i < 100; ++i) {
      engine_->frame(0.02f);
      cc->move((c.velocity + Physics::gravity()) * 0.02f);
    }
    Vec3 p = cc->transform().position();
    bool out = p.x < -12.5f || p.x > -6.5f || p.z < 0.5f || p.z > 6.5f;
    EXPECT_EQ(out, c.out) << c.velocity.x << " " << c.velocity.z << " block " << c.blockOn << " ended at "
                          << p.x << " " << p.z;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
  block->setEnabled(false);
}

TEST_F(House, HandModelsWaitHiddenUnderTheHandHolderOutOfTheRaysWay) {
  GameObject* hand = find("HandHolder");
  ASSERT_NE(hand, nullptr);
  for (const char* n : {"avbitare",    "hammare",     "vas",      "vas2",      "safeKey",     "exitKey",
                        "hanglockKey", "padlockCode", "armborst", "weaponKey", "screwdriver", "planka",
                        "battery",     "tb1Hand",     "tb2Hand",  "tb3Hand",   "tb4Hand",     "playhouseKey",
                        "melon",       "teddy",       "kugg1",    "kugg2",     "message",     "brunnsvev",
                        "oldShotgun",  "gunDel1",     "gunDel2",  "gunDel3",   "carKey"}) {
    GameObject* m = hand->findChild(n);
    ASSERT_NE(m, nullptr) << n;
    EXPECT_FALSE(m->activeSelf()) << n;
    EXPECT_EQ(m->layer(), 8) << n;
  }
  auto* gun = find("oldShotgunAnim")->getComponent<Animation>();
  ASSERT_NE(gun, nullptr);
  for (const char* clip : {"Load", "OpenEmpty", "Shoot"}) EXPECT_TRUE(gun->hasClip(clip)) << clip;
  EXPECT_TRUE(hand->getComponent<Animation>()->hasClip("shootGun"));
}

TEST_F(House, TheAtticPartitionOpensOnlyWithItsPlanksOffOrItsFanStopped) {
  // Walking west from the stairs' side of the attic: through the doorway (z 0) standing, or the
  // fan's low opening (z -4) crouched; each is shut until its blocker is gone.
  GameObject* planks[] = {find("PlankaVind"), find("PlankaVind2"), find("PlankaVind3")};
  GameObject* fan = find("fanCollider");
  for (GameObject* p : planks) ASSERT_NE(p, nullptr);
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(planks[0]->tag(), "plankavind");
  struct Case {
    const char* what;
    float z, height;
    bool planksOn, fanOn, passes;
  } cases[] = {{"doorway, planks on", 0, 2.76f, true, true, false},
               {"doorway, planks off", 0, 2.76f, false, true, true},
               {"fan running", -4, 1.8f, true, true, false},
               {"fan stopped", -4, 1.8f, true, false, true}};
  for (const Case& c : cases) {
    for (GameObject* p : planks) p->setActive(c.planksOn);
    fan->setActive(c.fanOn);
    CharacterController* cc = makeWalker(*engine_, {0.8f, 8.8f, c.z}, c.height);
    for (int i = 0; i < 60; ++i) {
      engine_->frame(0.02f);
      cc->move((Vec3{-4, 0, 0} + Physics::gravity()) * 0.02f);
    }
    float x = cc->transform().position().x;
    EXPECT_EQ(x < -2.5f, c.passes) << c.what << ": ended at x " << x;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
  for (GameObject* p : planks) p->setActive(true);
  fan->setActive(true);
}

TEST_F(House, EachRandomPlaceShowsItsThingRestingWhereItLies) {
  // Shown one at a time, the thing in each place settles where it is: not in mid-air, not
  // inside the furniture (which would throw it out), not through the floor.
  const char* places[] = {"keyPlace1",      "keyPlace2",      "keyPlace3",  "kofotPlace1", "kofotPlace2",
                          "kofotPlace3",    "dunkPlace1",     "dunkPlace2", "dunkPlace3",  "dunkPlace4",
                          "padlockCodePL1", "padlockCodePL3", "battery2",   "battery5",    "Teddy"};
  for (const char* n : places) {
    GameObject* place = find(n);
    ASSERT_NE(place, nullptr) << n;
    GameObject* thing = place->children().empty() ? place : place->children().front();
    place->setActive(true);
    engine_->frame(0.02f);
    Vec3 start = thing->transform().position();
    for (int i = 0; i < 90; ++i) engine_->frame(0.02f);
    EXPECT_LT(distance(thing->transform().position(), start), 0.25f)
        << n << " moved from " << start.x << " " << start.y << " " << start.z << " to "
        << thing->transform().position().x << " " << thing->transform().position().y << " "
        << thing->transform().position().z;
    place->setActive(false);
  }
}

TEST_F(House, TheRottenFloorHoldsUntilItsBoardsGoAndThenDropsThePlayerIntoTheCellar) {
  // Standing on the four boards: held while they are kinematic; released, the player drops to
  // the cage room's floor below; with the plank laid over the hole he stays up again.
  GameObject* bits[] = {find("bit1"), find("bit2"), find("bit3"), find("bit4")};
  GameObject* plank = find("plankaHole");
  for (GameObject* b : bits) ASSERT_NE(b, nullptr);
  ASSERT_NE(plank, nullptr);
  Vec3 home[4];
  for (int i = 0; i < 4; ++i) home[i] = bits[i]->transform().position();
  Vec3 mid = (home[1] + home[2]) * 0.5f;
  struct Case {
    const char* what;
    bool released, plankLaid;
    float feetAbove;  // the feet end above this height
    float feetBelow;  // and below this one
  } cases[] = {{"boards in place", false, false, -0.2f, 0.3f},
               {"boards gone", true, false, -4.6f, -3.9f},
               {"plank over the hole", true, true, -0.2f, 0.3f}};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      bits[i]->transform().setPosition(c.released ? home[i] + Vec3{0, -40, 0} : home[i]);
      bits[i]->getComponent<Rigidbody>()->setKinematic(true);
    }
    plank->setActive(c.plankLaid);
    engine_->frame(0.02f);
    CharacterController* cc = makeWalker(*engine_, {mid.x, 0.1f, mid.z}, 2.76f);
    for (int i = 0; i < 100; ++i) {
      engine_->frame(0.02f);
      cc->move(Physics::gravity() * 0.02f);
    }
    float feet = feetOf(*cc);
    EXPECT_GT(feet, c.feetAbove) << c.what;
    EXPECT_LT(feet, c.feetBelow) << c.what;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
  for (int i = 0; i < 4; ++i) bits[i]->transform().setPosition(home[i]);
  plank->setActive(false);
  engine_->frame(0.02f);
}

namespace {
// True when a collider of one object lies in a trigger of the other as of the last step.
bool touching(Engine& e, GameObject* a, GameObject* b) {
  auto* physics = static_cast<PhysicsWorld*>(e.service("physics"));
  for (Component* ca : a->components())
    for (Component* cb : b->components()) {
      auto* p = dynamic_cast<Collider*>(ca);
      auto* q = dynamic_cast<Collider*>(cb);
      if (p && q && physics->touching(*p, *q)) return true;
    }
  return false;
}
}  // namespace

TEST_F(House, TheWorkshopsSlidingDoorShutsItsDoorwayUntilSlidToItsOpenEnd) {
  // The door's behaviour drives its world x between 20.60735 (at rest) and 16.31 (a plate
  // pressed): the doorway must be shut at the one and clear at the other.
  GameObject* door = find("slideDoor");
  ASSERT_NE(door, nullptr);
  Vec3 home = door->transform().position();
  EXPECT_NEAR(home.x, 20.60735f, 1e-3f);
  struct Case {
    const char* what;
    float x;
    bool passes;
  } cases[] = {{"at rest", 20.60735f, false}, {"slid open", 16.31f, true}};
  for (const Case& c : cases) {
    door->transform().setPosition({c.x, home.y, home.z});
    engine_->frame(0.02f);
    CharacterController* cc = makeWalker(*engine_, {20.6f, 0, 5.9f}, 2.76f);
    for (int i = 0; i < 70; ++i) {
      engine_->frame(0.02f);
      cc->move((Vec3{0, 0, 5} + Physics::gravity()) * 0.02f);
    }
    float z = cc->transform().position().z;
    if (c.passes)
      EXPECT_GT(z, 8.6f) << c.what;
    else
      EXPECT_LT(z, 7.7f) << c.what;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
  door->transform().setPosition(home);
  engine_->frame(0.02f);
  // Each plate's volume takes a player standing on its slab.
  for (const char* plate : {"tryckplatta", "tryckplattaInside"}) {
    Vec3 at = find(plate)->transform().position();
    CharacterController* cc = makeWalker(*engine_, {at.x, at.y - 0.3f, at.z}, 2.76f);
    for (int i = 0; i < 30; ++i) {
      engine_->frame(0.02f);
      cc->move(Physics::gravity() * 0.02f);
    }
    EXPECT_TRUE(touching(*engine_, &cc->gameObject(), find(plate))) << plate;
    engine_->world().destroy(&cc->gameObject());
    engine_->frame(0.02f);
  }
}

TEST_F(House, EachTilesProbesSeeTheTilesInItsNeighbouringCellsAndFollowAMove) {
  // A probe sees a tile exactly when its tile's neighbouring cell holds one; the probes that see
  // nothing inside the frame point at the gap. After a tile slides into the gap (half a unit)
  // the probes see the new layout.
  GameObject* puzzle = find("PlattaPuzzle");
  ASSERT_NE(puzzle, nullptr);
  std::vector<GameObject*> tiles;
  for (GameObject* k : puzzle->children())
    if (k->compareTag("platta")) tiles.push_back(k);
  ASSERT_EQ(tiles.size(), 8u);
  const char* probes[] = {"TriggerU", "TriggerH", "TriggerN", "TriggerV"};
  const Vec3 step[] = {{0, 0, -0.5f}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}};
  auto tileAt = [&](Vec3 local) -> GameObject* {
    for (GameObject* t : tiles)
      if (std::fabs(t->transform().localPosition().x - local.x) < 0.01f &&
          std::fabs(t->transform().localPosition().z - local.z) < 0.01f)
        return t;
    return nullptr;
  };
  auto check = [&](const char* when, int expectGapProbes) {
    int gapProbes = 0;
    for (GameObject* t : tiles)
      for (int d = 0; d < 4; ++d) {
        GameObject* probe = t->findChild(probes[d]);
        ASSERT_NE(probe, nullptr);
        Vec3 cell = t->transform().localPosition() + step[d];
        GameObject* expected = tileAt(cell);
        for (GameObject* other : tiles)
          EXPECT_EQ(touching(*engine_, other, probe), other == expected)
              << when << ": " << t->name() << " " << probes[d] << " and " << other->name();
        bool inFrame = std::fabs(cell.x) < 0.6f && std::fabs(cell.z) < 0.6f;
        if (inFrame && !expected) ++gapProbes;
      }
    EXPECT_EQ(gapProbes, expectGapProbes) << when;
  };
  for (int i = 0; i < 3; ++i) engine_->frame(0.02f);
  check("at load", 4);  // the gap is the middle cell: four tiles are beside it
  // The tile west of the gap slides east (its V side) into it; the gap moves to the west edge.
  GameObject* west = tileAt({-0.5f, 0, 0});
  ASSERT_NE(west, nullptr);
  Vec3 home = west->transform().localPosition();
  west->transform().setLocalPosition(home + Vec3{0.5f, 0, 0});
  for (int i = 0; i < 10; ++i) engine_->frame(0.02f);
  check("after a move", 3);
  west->transform().setLocalPosition(home);
  for (int i = 0; i < 3; ++i) engine_->frame(0.02f);
}

TEST_F(House, TheSaunaDoorKnocksTheBarOnlyWhenItSwingsOutUnderTheLoweredBar) {
  GameObject* door = find("bastuDoor");
  GameObject* bar = find("bastuBom");
  GameObject* volume = find("bomDestroyTrigger");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(volume, nullptr);
  auto* log = volume->addComponent<TriggerLog>();
  struct Case {
    const char* what;
    bool barDown, swing, knocked;
  } cases[] = {{"bar down on the closed door", true, false, false},
               {"door swings out under the lowered bar", true, true, true},
               {"door swings out with the bar up", false, true, false}};
  for (const Case& c : cases) {
    log->tags.clear();
    if (c.barDown) playOut(*engine_, bar, "BastuBomNer");
    for (int i = 0; i < 5; ++i) engine_->frame(0.02f);
    if (c.swing) playOut(*engine_, door, "InnerdoorOpen");
    for (int i = 0; i < 5; ++i) engine_->frame(0.02f);
    EXPECT_EQ(log->saw("bomdestroyer"), c.knocked) << c.what;
    if (c.swing) playOut(*engine_, door, "InnerdoorClose");
    if (c.barDown) playOut(*engine_, bar, "BastuBomUpp");
  }
  engine_->world().destroy(log);
  engine_->frame(0.02f);
}

TEST_F(House, TheShotsNoiseCopyCallsHerWhenMadeRoundThePlayer) {
  // A copy of the shot's noise template holds no reference to her: it still finds her, and the
  // player's body inside it when it appears makes the noise.
  auto* ai = find("VetlaParent")->getComponent<EnemyAIVetla>();
  ASSERT_NE(ai, nullptr);
  ai->vetlaHearObject = false;
  auto clearMarkers = [&] {
    for (const char* n : {"TempNavObjects(Clone)", "TempNavObjects(Clone)Old"})
      while (GameObject* m = vetla::find(n)) engine_->world().destroy(m);
  };
  clearMarkers();  // an old marker alone would make this noise a silent one
  Vec3 at = find("HallCentre")->transform().position();
  CharacterController* cc = makeWalker(*engine_, at, 2.76f);
  engine_->frame(0.02f);
  Prefab p{engine_->prefab("vetlaHearSound")};
  ASSERT_TRUE(p);
  GameObject* copy = instantiate(p, cc->transform().position(), Quat::identity());
  for (int i = 0; i < 3; ++i) engine_->frame(0.02f);
  EXPECT_TRUE(ai->vetlaHearObject);
  EXPECT_NE(vetla::find("TempNavObjects(Clone)"), nullptr);
  ai->vetlaHearObject = false;
  clearMarkers();
  engine_->world().destroy(copy);
  engine_->world().destroy(&cc->gameObject());
  engine_->frame(0.02f);
}

TEST_F(House, ThePictureFrameTakesAPlayerStandingBeforeItAndItsFrameIsInTheViewRaysReach) {
  // Shown (Easy and Normal), the frame's volume holds a player standing in front of it but not
  // the alarm clock's beside it, and the view ray (5 units, layer 8 skipped) meets the frame.
  GameObject* tavla = find("tavla");
  GameObject* volume = find("tavelbitTrigger");
  ASSERT_NE(tavla, nullptr);
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(tavla->activeSelf());
  tavla->setActive(true);
  engine_->frame(0.02f);
  Vec3 frame = find("tavlaRam")->transform().position();
  CharacterController* cc = makeWalker(*engine_, {frame.x, 4.4f, frame.z + 1.4f}, 2.76f);
  for (int i = 0; i < 10; ++i) {
    engine_->frame(0.02f);
    cc->move(Physics::gravity() * 0.02f);
  }
  EXPECT_TRUE(touching(*engine_, &cc->gameObject(), volume));
  EXPECT_FALSE(touching(*engine_, &cc->gameObject(), find("klockaTrigger")));
  Vec3 eye = cc->transform().position() + Vec3{0, 0.786f, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(eye, (frame - eye).normalized(), hit, 5.0f, ~(1 << 8)));
  EXPECT_EQ(hit.gameObject()->tag(), "tavelbitar");
  engine_->world().destroy(&cc->gameObject());
  tavla->setActive(false);
  engine_->frame(0.02f);
}

namespace {

// Every reference, template and clip field of a behaviour is set, except the named ones.
void expectAllWired(const Component* c, std::initializer_list<const char*> unset) {
  for (const FieldInfo& f : c->typeInfo()->fields) {
    bool skip = false;
    for (const char* u : unset) skip = skip || f.name == u;
    if (skip) continue;
    const void* at = f.address(c);
    if (f.kind == FieldKind::ObjectRef) {
      EXPECT_TRUE(static_cast<const Ref<GameObject>*>(at)->get() != nullptr)
          << c->typeInfo()->name << "." << f.name;
    } else if (f.kind == FieldKind::ComponentRef) {
      EXPECT_TRUE(static_cast<const Ref<Component>*>(at)->get() != nullptr)
          << c->typeInfo()->name << "." << f.name;
    } else if (f.kind == FieldKind::PrefabRef) {
      EXPECT_TRUE(static_cast<bool>(*static_cast<const Prefab*>(at))) << c->typeInfo()->name << "." << f.name;
    } else if (f.kind == FieldKind::String) {
      const auto& clip = *static_cast<const std::string*>(at);
      EXPECT_FALSE(clip.empty()) << c->typeInfo()->name << "." << f.name;
      if (!clip.empty()) {
        EXPECT_GT(Audio::clipLength(clip), 0) << f.name << " = " << clip;
      }
    }
  }
}

}  // namespace

// The hand and the front door reach every object, template and clip they name in the house.
TEST_F(House, TheHandAndTheFrontDoorAreWiredThroughout) {
  GameObject* hand = find("HandHolder");
  ASSERT_NE(hand, nullptr);
  Component* p = hand->getComponent("pickUp");
  ASSERT_NE(p, nullptr);
  expectAllWired(p, {});
  GameObject* gc = find("GameController");
  ASSERT_NE(gc, nullptr);
  Component* door = gc->getComponent("CheckExitDoor");
  ASSERT_NE(door, nullptr);
  // Found at the escape, not wired.
  expectAllWired(door, {"playerStop", "playerStopscript"});
  for (const char* button : {"pickUpButton", "dropObjectButton"}) {
    GameObject* b = find(button);
    ASSERT_NE(b, nullptr) << button;
    EXPECT_NE(b->getComponent<OverlayImage>(), nullptr) << button;
    Component* press = b->getComponent(std::string(button) == "pickUpButton" ? "SeeObjects" : "dropObjects");
    ASSERT_NE(press, nullptr) << button;
    expectAllWired(press, {});
  }
}

TEST_F(House, TheHouseResetKnowsEveryRestorableByItsTemplateAndItsHome) {
  GameObject* gc = find("GameController");
  ASSERT_NE(gc, nullptr);
  auto* reset = gc->getComponent<furnitureControlls>();
  ASSERT_NE(reset, nullptr);
  for (const furnitureControlls::Restorable& row : furnitureControlls::restorables()) {
    SCOPED_TRACE(row.name);
    const Prefab& templ = reset->*row.templ;
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ.root()->name(), row.name);  // its copies are "<name>(Clone)"
    GameObject* home = (reset->*row.home).get();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->name(), row.homeField);
    GameObject* o = find(row.name);
    ASSERT_NE(o, nullptr);
    EXPECT_LT(distance(home->transform().position(), o->transform().position()), 0.05f);
  }
}
