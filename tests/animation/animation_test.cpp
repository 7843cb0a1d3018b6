// Clips on fixture objects: sampling, play rules, cross-fades, negative speeds, events and
// play-when-shown, as the game's doors, cameras and the enemy rely on them.
#include "platform/animation.h"

#include <cmath>
#include <string>

#include "engine/core/field_values.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {

// Receives clip events; one operation plays another clip from inside the event.
class animListener : public Behaviour {
 public:
  int hits = 0;
  int lateHits = 0;
  std::string order;
  Vec3 scriptPosition{5, 5, 5};
  bool writePosition = false;

  void update() override {
    if (writePosition) transform().setLocalPosition(scriptPosition);
  }
  void hit() {
    ++hits;
    order += 'h';
  }
  void mark() { order += 'm'; }
  void switchToB() {
    order += 's';
    gameObject().getComponent<Animation>()->play("B");
  }
  Sequence hitLater() {
    co_await wait(0.25f);
    ++lateHits;
  }
  static void reflect(Fields<animListener>& f) {
    f.field("hits", &animListener::hits);
    f.field("writePosition", &animListener::writePosition);
    f.op("hit", &animListener::hit);
    f.op("mark", &animListener::mark);
    f.op("switchToB", &animListener::switchToB);
    f.op("hitLater", &animListener::hitLater);
  }
};
VETLA_REGISTER(animListener);

constexpr float kDt = 0.125f;  // exact in binary, so clip times land on keys

std::string scene(const std::string& animation, const std::string& extra = "") {
  return R"({"objects": [{"name": "Door", "components": [)" + animation +
         R"(, {"type": "probe"}, {"type": "animListener"})" + extra +
         R"(], "children": [{"name": "Hinge"}, {"name": "Red Lamp"}]}]})";
}

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class AnimationTest : public EngineTest {
 protected:
  Animation* anim() { return get<Animation>("Door"); }
  animListener* listener() { return get<animListener>("Door"); }
  Transform& hinge() { return obj("Door/Hinge")->transform(); }
  // The frame of the play call shows the first pose; each later frame moves the clip on by kDt.
  void step(int n) { frames(n, kDt); }
};

const char* kOpen = R"({"type": "Animation",
  "clips": ["Open", "Close", "Spin loop", "Flash"],
  "tracks": ["Open Hinge localPosition 0=0,0,0 1=2,0,-4",
             "Close Hinge localPosition 0=2,0,-4 1=0,0,0",
             "Spin Hinge localEulerAngles 0=0,0,0 1=0,360,0",
             "Flash . probe.tint 0=1,1,1,1 1=0,0.5,1,0",
             "Flash . probe.offset 0=0,0,0 1=0,10,0",
             "Flash . probe.ticks 0=0 0.5=7",
             "Flash 'Red Lamp' active 0=0 0.5=1"]})";

}  // namespace

// ---- sampling ----

TEST_F(AnimationTest, SamplesEveryKindOfTrackAtTheRightTimes) {
  loadScene(scene(kOpen));
  ASSERT_TRUE(anim());
  probe* p = get<probe>("Door");

  anim()->play("Open");
  step(1);  // time 0
  expectNear(hinge().localPosition(), {0, 0, 0});
  step(4);  // time 0.5
  expectNear(hinge().localPosition(), {1, 0, -2});
  EXPECT_TRUE(anim()->isPlaying("Open"));
  step(4);  // time 1.0: the last pose, then the clip ends
  expectNear(hinge().localPosition(), {2, 0, -4});
  EXPECT_FALSE(anim()->isPlaying("Open"));
  step(3);
  expectNear(hinge().localPosition(), {2, 0, -4});  // the pose stays

  // Euler tracks interpolate the angles, so a full turn passes through 180 degrees.
  anim()->play("Spin");
  step(5);  // time 0.5
  EXPECT_NEAR(angleBetween(hinge().localRotation(), Quat::euler(0, 180, 0)), 0, 0.05f);
  EXPECT_FALSE(anim()->isPlaying("Open"));

  // Component fields by reflection, with ints and active flags holding the earlier key.
  anim()->play("Flash");
  step(1);
  EXPECT_FALSE(obj("Door/Red Lamp")->activeSelf());
  step(2);  // time 0.25
  EXPECT_NEAR(p->tint.r, 0.75f, 1e-4f);
  EXPECT_NEAR(p->tint.g, 0.875f, 1e-4f);
  EXPECT_NEAR(p->tint.a, 0.75f, 1e-4f);
  expectNear(p->offset, {0, 2.5f, 0});
  EXPECT_EQ(p->ticks, 0);
  EXPECT_FALSE(obj("Door/Red Lamp")->activeSelf());
  step(2);  // time 0.5
  EXPECT_EQ(p->ticks, 7);
  EXPECT_TRUE(obj("Door/Red Lamp")->activeSelf());
}

TEST_F(AnimationTest, APlayingClipOverridesScriptWritesToTheSameProperty) {
  loadScene(scene(R"({"type": "Animation", "clips": ["Bob loop"],
                      "tracks": ["Bob . localPosition 0=0,1,0 1=0,1,0"]})"));
  listener()->writePosition = true;
  step(2);
  expectNear(obj("Door")->transform().localPosition(), {5, 5, 5});
  anim()->play("Bob");
  step(2);
  expectNear(obj("Door")->transform().localPosition(), {0, 1, 0});
  anim()->stop();
  step(1);
  expectNear(obj("Door")->transform().localPosition(), {5, 5, 5});
}

// ---- play, stop, is-playing ----

TEST_F(AnimationTest, PlayStopsTheOtherClipsAndDoesNotRestartOneThatPlays) {
  loadScene(scene(kOpen));
  anim()->play("Spin");
  EXPECT_TRUE(anim()->isPlaying("Spin"));  // at once, before any sampling
  step(4);
  anim()->play("Open");
  EXPECT_FALSE(anim()->isPlaying("Spin"));
  EXPECT_TRUE(anim()->isPlaying("Open"));
  step(4);  // Open at 0.375
  EXPECT_FLOAT_EQ(anim()->time("Open"), 0.375f);
  anim()->play("Open");  // already playing: goes on where it is
  step(1);
  EXPECT_FLOAT_EQ(anim()->time("Open"), 0.5f);
  anim()->stop("Open");
  EXPECT_FALSE(anim()->isPlaying());
  anim()->play("Open");  // stopped: from the beginning again
  step(1);
  expectNear(hinge().localPosition(), {0, 0, 0});
}

TEST_F(AnimationTest, LoopingClipsPlayUntilStopped) {
  loadScene(scene(kOpen));
  anim()->play("Spin");
  step(29);  // 3.5 cycles
  EXPECT_TRUE(anim()->isPlaying("Spin"));
  EXPECT_FLOAT_EQ(anim()->time("Spin"), 0.5f);
  anim()->stop();
  EXPECT_FALSE(anim()->isPlaying("Spin"));
}

TEST_F(AnimationTest, UnknownClipsAndBadLinesAreReportedAndSkipped) {
  loadScene(scene(R"({"type": "Animation", "clips": ["Good", "Good", "Bad oops"],
    "tracks": ["Good Hinge localPosition 0=0,0,0 1=1,1,1", "Good Hinge localPosition 0=1,2",
               "Nope Hinge localPosition 0=0,0,0", "Good . probe.trace 0=1", "Good Hinge wobble 0=1"],
    "events": ["Good later hit"]})"));
  EXPECT_TRUE(logged("a second clip named \"Good\""));
  EXPECT_TRUE(logged("unknown clip word \"oops\""));
  EXPECT_TRUE(logged("takes 3 values a key"));
  EXPECT_TRUE(logged("no clip \"Nope\""));
  EXPECT_TRUE(logged("unknown property \"wobble\""));
  EXPECT_TRUE(logged("an event time is seconds"));
  EXPECT_TRUE(logged("\"probe.trace\" cannot take 1 values"));  // a string field
  EXPECT_FALSE(anim()->play("Missing"));
  EXPECT_TRUE(logged("has no clip \"Missing\""));
  ASSERT_TRUE(anim()->play("Good"));
  step(5);
  expectNear(hinge().localPosition(), {0.5f, 0.5f, 0.5f});
}

// ---- speed ----

TEST_F(AnimationTest, NegativeSpeedRunsBackToTheFirstPoseAndStops) {
  loadScene(scene(kOpen));
  anim()->play("Open");
  step(9);
  ASSERT_FALSE(anim()->isPlaying("Open"));
  expectNear(hinge().localPosition(), {2, 0, -4});

  // The game resets a camera by playing its clip at -50: back to the first pose almost at once.
  anim()->setSpeed("Open", -50);
  anim()->play("Open");
  EXPECT_TRUE(anim()->isPlaying("Open"));
  frames(3);
  EXPECT_FALSE(anim()->isPlaying("Open"));
  expectNear(hinge().localPosition(), {0, 0, 0});
  EXPECT_FLOAT_EQ(anim()->speed("Open"), -50);  // kept while not playing

  // Backwards at -1 from the end takes the clip's length.
  anim()->setSpeed("Open", -1);
  anim()->play("Open");
  step(5);  // time 0.5
  expectNear(hinge().localPosition(), {1, 0, -2});
  EXPECT_TRUE(anim()->isPlaying("Open"));
  step(4);
  EXPECT_FALSE(anim()->isPlaying("Open"));
  expectNear(hinge().localPosition(), {0, 0, 0});

  // Turning a playing clip round runs it back from where it is.
  anim()->setSpeed("Open", 1);
  anim()->play("Open");
  step(4);  // 0.375
  anim()->setSpeed("Open", -1);
  step(2);  // 0.125
  EXPECT_FLOAT_EQ(anim()->time("Open"), 0.125f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClips) {
  loadScene(scene(kOpen));
  anim()->play("Open");
  step(3);
  Time::setTimeScale(0);
  step(20);
  EXPECT_FLOAT_EQ(anim()->time("Open"), 0.25f);
  EXPECT_TRUE(anim()->isPlaying("Open"));
  Time::setTimeScale(1);
  step(1);
  EXPECT_FLOAT_EQ(anim()->time("Open"), 0.375f);
}

// ---- cross-fade ----

TEST_F(AnimationTest, CrossFadeBlendsOverPointThreeSecondsAndStopsTheOthers) {
  loadScene(scene(R"({"type": "Animation", "clips": ["A loop", "B loop", "C loop"],
    "tracks": ["A Hinge localPosition 0=0,0,0 1=0,0,0", "B Hinge localPosition 0=3,0,0 1=3,0,0",
               "C Hinge localEulerAngles 0=0,90,0 1=0,90,0"]})"));
  anim()->play("A");
  step(2);
  frames(1, 0.1f);
  ASSERT_TRUE(anim()->crossFade("B"));
  EXPECT_FALSE(anim()->isPlaying("A"));
  EXPECT_TRUE(anim()->isPlaying("B"));
  frames(1, 0.1f);  // B's first pose at weight 0
  expectNear(hinge().localPosition(), {0, 0, 0});
  frames(1, 0.15f);  // halfway
  expectNear(hinge().localPosition(), {1.5f, 0, 0});
  frames(1, 0.15f);
  expectNear(hinge().localPosition(), {3, 0, 0});
  frames(2, 0.1f);
  expectNear(hinge().localPosition(), {3, 0, 0});

  // A property only the new clip moves blends from where it stood.
  hinge().setLocalRotation(Quat::identity());
  anim()->crossFade("C");
  frames(1, 0.1f);
  frames(1, 0.15f);
  EXPECT_NEAR(angleBetween(hinge().localRotation(), Quat::euler(0, 45, 0)), 0, 0.1f);
  expectNear(hinge().localPosition(), {3, 0, 0});  // B's property holds as it fades out
  frames(2, 0.15f);
  EXPECT_NEAR(angleBetween(hinge().localRotation(), Quat::euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(AnimationTest, CrossFadeToAPlayingClipKeepsItsTime) {
  loadScene(scene(kOpen));
  anim()->play("Spin");
  step(4);  // 0.375
  anim()->crossFade("Spin");
  step(1);
  EXPECT_FLOAT_EQ(anim()->time("Spin"), 0.5f);
}

// ---- events ----

TEST_F(AnimationTest, EventsCallTheOperationOnEnabledBehavioursWhenPassed) {
  loadScene(scene(R"({"type": "Animation", "clips": ["Walk loop", "Once"],
    "tracks": ["Walk . localPosition 0=0,0,0 1=0,0,0", "Once . localPosition 0=0,0,0 1=1,0,0"],
    "events": ["Walk 0 hit", "Walk 0.55 hit", "Once 0.5 mark", "Once 0.2 hit", "Once 1 hitLater"]})"));
  animListener* l = listener();
  anim()->play("Walk");
  step(1);
  EXPECT_EQ(l->hits, 1);  // the event at 0 fires with the first pose
  step(4);                // 0.5
  EXPECT_EQ(l->hits, 1);
  step(1);  // 0.625
  EXPECT_EQ(l->hits, 2);
  step(7);  // 1.5: wrapped once, passing 0 again
  EXPECT_EQ(l->hits, 3);
  step(8);  // 2.5: 0.55 and the wrap passed
  EXPECT_EQ(l->hits, 5);

  l->hits = 0;
  l->order.clear();
  anim()->play("Once");
  step(10);
  EXPECT_EQ(l->order, "hm");
  EXPECT_EQ(l->hits, 1);
  step(3);  // the sequence started by the last event waits 0.25 s
  EXPECT_EQ(l->lateHits, 1);

  // Backwards, the events come in reverse order; a disabled behaviour hears none.
  l->order.clear();
  anim()->setSpeed("Once", -1);
  anim()->play("Once");
  step(10);
  EXPECT_EQ(l->order, "mh");
  l->setEnabled(false);
  anim()->play("Once");
  step(10);
  EXPECT_EQ(l->order, "mh");
}

TEST_F(AnimationTest, AnEventThatStartsAnotherClipEndsTheStep) {
  loadScene(scene(R"({"type": "Animation", "clips": ["A", "B"],
    "tracks": ["A Hinge localPosition 0=0,0,0 1=1,0,0", "B Hinge localPosition 0=9,0,0 1=9,0,0"],
    "events": ["A 0.3 switchToB", "A 0.3 mark", "A 0.31 hit"]})"));
  anim()->play("A");
  step(4);  // 0.375 passes all three; the first switches clips
  EXPECT_EQ(listener()->order, "s");
  EXPECT_TRUE(anim()->isPlaying("B"));
  step(1);
  expectNear(hinge().localPosition(), {9, 0, 0});
  EXPECT_EQ(listener()->hits, 0);
}

TEST_F(AnimationTest, AnEventWithNoReceiverIsLoggedOnce) {
  loadScene(scene(R"({"type": "Animation", "clips": ["A loop"],
    "tracks": ["A . localPosition 0=0,0,0 0.2=0,0,0"], "events": ["A 0.1 nobodyHasThis"]})"));
  anim()->play("A");
  step(10);
  EXPECT_TRUE(logged("no enabled behaviour has the operation \"nobodyHasThis\""));
}

// ---- showing and hiding ----

TEST_F(AnimationTest, WhenShownClipsStartEachTimeTheObjectBecomesActive) {
  loadScene(R"({"objects": [{"name": "Holder", "active": false, "children": [{"name": "Lamp",
    "components": [{"type": "Animation", "clips": ["Glow whenShown", "Other"],
      "tracks": ["Glow . localScale 0=1,1,1 1=3,3,3", "Other . localScale 0=0,0,0"]}]}]},
    {"name": "Shown", "components": [{"type": "Animation", "clips": ["Glow whenShown"],
      "tracks": ["Glow . localScale 0=1,1,1 1=3,3,3"]}]}]})");
  auto* a = get<Animation>("Holder/Lamp");
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(get<Animation>("Shown")->isPlaying("Glow"));  // active at creation

  obj("Holder")->setActive(true);  // through the parent
  EXPECT_TRUE(a->isPlaying("Glow"));
  step(5);
  expectNear(obj("Holder/Lamp")->transform().localScale(), {2, 2, 2});

  // While hidden a clip stands still; showing again starts the when-shown clip afresh.
  obj("Holder")->setActive(false);
  step(3);
  EXPECT_NEAR(a->time("Glow"), 0.5f, 1e-4f);
  a->play("Other");
  obj("Holder")->setActive(true);
  EXPECT_TRUE(a->isPlaying("Glow"));
  EXPECT_FALSE(a->isPlaying("Other"));
  step(1);
  expectNear(obj("Holder/Lamp")->transform().localScale(), {1, 1, 1});
}

TEST_F(AnimationTest, CopiesOfATemplateCarryTheirOwnClips) {
  writePrefab("DoorPrefab", R"({"name": "DoorPrefab", "components": [{"type": "Animation",
    "clips": ["Open"], "tracks": ["Open Hinge localPosition 0=0,0,0 1=1,0,0"]}],
    "children": [{"name": "Hinge"}]})");
  loadScene(
      R"({"objects": [{"name": "Spawner", "components": [{"type": "probe", "spawn": "DoorPrefab"}]}]})");
  Prefab pf = get<probe>("Spawner")->spawn;
  GameObject* a = instantiate(pf, {0, 0, 0}, Quat::identity());
  GameObject* b = instantiate(pf, {5, 0, 0}, Quat::identity());
  a->getComponent<Animation>()->play("Open");
  step(5);
  expectNear(a->findChild("Hinge")->transform().localPosition(), {0.5f, 0, 0});
  expectNear(b->findChild("Hinge")->transform().localPosition(), {0, 0, 0});
  EXPECT_FALSE(b->getComponent<Animation>()->isPlaying());

  // A destroyed animated child is skipped, not written through a dangling pointer.
  destroy(a->findChild("Hinge"));
  step(3);
  EXPECT_TRUE(a->getComponent<Animation>()->isPlaying("Open"));
}

// The renderer's own components are animated by name through their reflection tables, as the
// game's fades of material colours and camera zooms need.
TEST_F(AnimationTest, AnimatesFieldsOfOtherEnginesComponentsByName) {
  if (!findType("MeshRenderer") || !findType("Camera"))
    GTEST_SKIP() << "no renderer components in this build";
  loadScene(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}, {"type": "MeshRenderer"},
    {"type": "Animation", "clips": ["Zoom"],
     "tracks": ["Zoom . Camera.fieldOfView 0=60 1=30", "Zoom . MeshRenderer.color 0=1,1,1,1 1=1,0,0,0"]}]}]})");
  auto number = [&](const char* type, const char* field) {
    Component* c = obj("Cam")->getComponent(type);
    std::vector<double> v;
    const FieldInfo* f = c->typeInfo()->field(field);
    EXPECT_TRUE(f && numericField(*f, c, v));
    return v;
  };
  get<Animation>("Cam")->play("Zoom");
  frames(5, kDt);  // 0.5 s
  EXPECT_NEAR(number("Camera", "fieldOfView")[0], 45, 1e-4);
  auto color = number("MeshRenderer", "color");
  ASSERT_EQ(color.size(), 4u);
  EXPECT_NEAR(color[1], 0.5, 1e-4);
  EXPECT_NEAR(color[3], 0.5, 1e-4);
}

TEST_F(AnimationTest, ADestroyedAnimatedComponentIsNotWrittenOrRead) {
  loadScene(scene(kOpen));
  anim()->crossFade("Flash");  // reads the fields for the fade's starting values
  frames(2, kDt);
  destroy(get<probe>("Door"));
  anim()->crossFade("Flash");
  frames(3, kDt);
  EXPECT_TRUE(anim()->isPlaying("Flash"));
}
