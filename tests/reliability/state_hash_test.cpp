#include "engine/core/state_hash.h"

#include <functional>
#include <vector>

#include "platform/random.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {
const char* kFixture = R"({"objects": [
  {"name": "A", "position": [1, 2, 3], "components": [{"type": "probe", "numbers": [1, 2], "other": "B"}],
   "children": [{"name": "Arm"}]},
  {"name": "B", "components": [{"type": "probe"}]}
]})";
}  // namespace

// Each part of the state the hash claims to cover moves it, and putting the part back gives
// the same hash again, so the hash is a function of the state and of nothing else.
TEST_F(EngineTest, EveryPartOfTheStateMovesTheHash) {
  loadScene(kFixture);
  frames(2);
  GameObject* a = obj("A");
  probe* p = get<probe>("A");
  struct Case {
    const char* name;
    std::function<void()> change, undo;
  };
  Vec3 pos = a->transform().localPosition();
  Color tint = p->tint;
  std::string trace = p->trace;
  Case cases[] = {
      {"position",
       [&] {
         a->transform().setLocalPosition({1, 2, 3.0001f});
       },
       [&] { a->transform().setLocalPosition(pos); }},
      {"a child's rotation",
       [&] {
         obj("A/Arm")->transform().setLocalEulerAngles({0, 90, 0});
       },
       [&] { obj("A/Arm")->transform().setLocalRotation(Quat::identity()); }},
      {"scale",
       [&] {
         a->transform().setLocalScale({1, 2, 1});
       },
       [&] { a->transform().setLocalScale(Vec3::one()); }},
      {"name", [&] { a->setName("A2"); }, [&] { a->setName("A"); }},
      {"active flag", [&] { obj("A/Arm")->setActive(false); }, [&] { obj("A/Arm")->setActive(true); }},
      {"an int field", [&] { ++p->ticks; }, [&] { --p->ticks; }},
      {"a float field", [&] { p->waitSeconds = 1.5f; }, [&] { p->waitSeconds = 1; }},
      {"a string field", [&] { p->trace += 'x'; }, [&] { p->trace.pop_back(); }},
      {"an array element", [&] { p->numbers[1] = 7; }, [&] { p->numbers[1] = 2; }},
      {"an array's length", [&] { p->numbers.push_back(0); }, [&] { p->numbers.pop_back(); }},
      {"a reference", [&] { p->other = a; }, [&] { p->other = obj("B"); }},
      {"an emptied reference", [&] { p->other.reset(); }, [&] { p->other = obj("B"); }},
      {"a colour", [&] { p->tint.g = 0.5f; }, [&] { p->tint = tint; }},
      {"a behaviour switched off", [&] { p->setEnabled(false); },
       [&] {
         p->setEnabled(true);
         p->trace = trace;  // the probe notes its enable calls
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t before = stateHash(*engine);
    c.change();
    EXPECT_NE(stateHash(*engine), before);
    c.undo();
    EXPECT_EQ(stateHash(*engine), before);
  }
  // The generator's state: a draw moves it, seeding again brings the hash back.
  Random::seed(5);
  uint64_t seeded = stateHash(*engine);
  Random::inclusive(0, 9);
  EXPECT_NE(stateHash(*engine), seeded);
  Random::seed(5);
  EXPECT_EQ(stateHash(*engine), seeded);
  // An object made and destroyed leaves no trace once it is gone, but its creation does count.
  uint64_t now = stateHash(*engine);
  engine->world().destroy(obj("A/Arm"));
  frames(0);
  EXPECT_NE(stateHash(*engine), now);
}

namespace {
std::vector<uint64_t> houseDay(uint64_t seed, int frames) {
  std::string dir = test::makeTempDir();
  std::vector<uint64_t> hashes;
  {
    EngineOptions eo;
    eo.contentDir = VETLA_CONTENT_DIR;
    eo.dataDir = dir;
    eo.seeded = true;
    eo.seed = seed;
    eo.echoLog = false;
    Engine engine(eo);
    engine.loadSceneNow("Scene");
    for (int f = 1; f <= frames; ++f) {
      engine.frame(1.0f / 60.0f);
      if (f % 30 == 0) hashes.push_back(stateHash(engine));
    }
  }
  test::removeTree(dir);
  return hashes;
}
}  // namespace

// The same day twice in one process: nothing kept from the first game (caches, process-wide
// values) changes the second.
TEST(StateHash, TheSameSeededDayTwiceInOneProcessHashesAlike) {
  std::vector<uint64_t> first = houseDay(7, 1800), second = houseDay(7, 1800);
  ASSERT_EQ(first.size(), 60u);
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "check " << i + 1;
  // Another seed draws another day, so the generator does reach the game.
  std::vector<uint64_t> other = houseDay(8, 1800);
  EXPECT_NE(other.back(), first.back());
}
