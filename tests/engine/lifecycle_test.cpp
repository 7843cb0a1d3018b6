/*
 * Checks when behaviour hooks run: at load, at the first active frame, on enabling and disabling,
 * and for objects made in mid-frame. Probes count their hooks and append a letter for each to a
 * trace, so both number and order can be compared. Loading already runs awake and enable, while
 * start and update need a frame, which is why the tests read some counters before calling frames
 * and others after.
 */
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {
// Covers three ways of being idle: an inactive object, an active child below an inactive parent,
// and a disabled component on an active object.
const char* kTwo = R"({"objects": [
  {"name": "A", "components": [{"type": "probe"}]},
  {"name": "Hidden", "active": false, "components": [{"type": "probe"}],
   "children": [{"name": "Kid", "components": [{"type": "probe"}]}]},
  {"name": "Off", "components": [{"type": "probe", "enabled": false}]}
]})";
}

TEST_F(EngineTest, CreationCodeRunsAtLoadEvenWhenInactive) {
  loadScene(kTwo);
  EXPECT_EQ(get<probe>("A")->awakeCount, 1);
  EXPECT_EQ(get<probe>("Hidden")->awakeCount, 1);
  EXPECT_EQ(get<probe>("Hidden/Kid")->awakeCount, 1);
  EXPECT_EQ(get<probe>("Off")->awakeCount, 1);
  EXPECT_EQ(get<probe>("A")->trace, "ae");  // awake, then enabled because active
  EXPECT_EQ(get<probe>("Hidden")->trace, "a");
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhenActiveAndEnabled) {
  loadScene(kTwo);
  frames(5);
  probe* a = get<probe>("A");
  EXPECT_EQ(a->startCount, 1);
  EXPECT_EQ(a->startFrame, 1);
  EXPECT_EQ(a->firstUpdateFrame, 1);
  EXPECT_EQ(a->trace.substr(0, 3), "aes");
  EXPECT_EQ(get<probe>("Hidden")->startCount, 0);
  EXPECT_EQ(get<probe>("Hidden/Kid")->updateCount, 0);  // inactive through its parent
  EXPECT_EQ(get<probe>("Off")->startCount, 0);
  EXPECT_EQ(get<probe>("Off")->updateCount, 0);

  get<probe>("Off")->setEnabled(true);
  // Kid is active in itself, so showing its parent is enough to let it start in the next frame.
  obj("Hidden")->setActive(true);
  frames(1);
  EXPECT_EQ(get<probe>("Off")->startCount, 1);
  EXPECT_EQ(get<probe>("Hidden/Kid")->startCount, 1);
  EXPECT_EQ(get<probe>("Hidden/Kid")->updateCount, 1);
  obj("Hidden")->setActive(false);
  obj("Hidden")->setActive(true);
  frames(1);
  EXPECT_EQ(get<probe>("Hidden/Kid")->startCount, 1);  // once in its life
}

TEST_F(EngineTest, EnableAndDisableSwitchCallsAndHooks) {
  loadScene(kTwo);
  frames(1);
  probe* a = get<probe>("A");
  int updates = a->updateCount;
  a->setEnabled(false);
  frames(3);
  EXPECT_EQ(a->updateCount, updates);
  EXPECT_EQ(a->disableCount, 1);
  // The first enable came with the load, so this one brings the count to two.
  a->setEnabled(true);
  frames(1);
  EXPECT_EQ(a->updateCount, updates + 1);
  EXPECT_EQ(a->enableCount, 2);
  obj("A")->setActive(false);  // hiding the object disables too
  EXPECT_EQ(a->disableCount, 2);
}

namespace {
// Makes a new probe object from its update, once.
class spawner : public Behaviour {
 public:
  Ref<GameObject> made;
  void update() override {
    // The handle is empty until the object exists, so later frames make no second one.
    if (!made) {
      made = createObject("Made");
      made->addComponent<probe>();
    }
  }
  static void reflect(Fields<spawner>&) {}
};
VETLA_REGISTER(spawner);
}  // namespace

TEST_F(EngineTest, AnObjectMadeDuringAFrameStartsBeforeItsFirstUpdate) {
  loadScene(R"({"objects": [{"name": "S", "components": [{"type": "spawner"}]}]})");
  frames(1);
  probe* p = get<probe>("Made");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->awakeCount, 1);  // creation code ran at once
  // It was appended behind the spawner, so the same update pass reached it, after start.
  EXPECT_EQ(p->startCount, 1);
  EXPECT_EQ(p->trace.substr(0, 3), "aes");
  frames(1);
  EXPECT_EQ(p->startCount, 1);
}

namespace {
// Shared by both order classes and outlives a test, so it has to be cleared before use.
std::string gOrder;
class orderA : public Behaviour {
 public:
  void update() override { gOrder += 'A'; }
  static void reflect(Fields<orderA>&) {}
};
class orderB : public Behaviour {
 public:
  void update() override { gOrder += 'B'; }
  static void reflect(Fields<orderB>&) {}
};
VETLA_REGISTER(orderA);
VETLA_REGISTER(orderB);
}  // namespace

TEST_F(EngineTest, BehavioursUpdateInCreationOrder) {
  gOrder.clear();
  // orderB is listed before orderA although it is registered after it, so running by registration
  // or by type name would give another string. One frame gives "BAA": both components of First,
  // then Second.
  loadScene(R"({"objects": [
    {"name": "First", "components": [{"type": "orderB"}, {"type": "orderA"}]},
    {"name": "Second", "components": [{"type": "orderA"}]}]})");
  frames(2);
  EXPECT_EQ(gOrder, "BAABAA");
}
