/*
 * Runs the engine for a chosen number of frames of chosen length and checks what ran in them. The
 * components count their own calls or record the delta time they saw; a test loads a scene,
 * fetches the component, sets the clock, steps the frames and reads those members back. Scaled
 * frame time collects in the clock's accumulator and is spent in fixed steps of 0.02 s, which is
 * where the expected step counts come from.
 */
#include <algorithm>
#include <string>

#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {
const char* kOne = R"({"objects": [{"name": "P", "components": [{"type": "probe"}]}]})";
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulatedScaledTime) {
  struct Case {
    float dt, scale;
    int frames, steps;
  } cases[] = {
      {1.0f / 60, 1, 60, 50},  // 1 s of frames: 50 steps of 0.02 s
      {1.0f / 30, 1, 30, 50},    {0.05f, 1, 10, 25}, {0.02f, 1, 10, 10},
      {1.0f / 60, 0.5f, 60, 25}, {1.0f, 1, 1, 16},  // a long frame counts as 0.33 s: 16 steps, 0.01 s carried
      {1.0f, 1, 3, 49},                             // 16 + 17 + 16: the carried time is not lost
      {1.0f / 60, 0, 60, 0},
  };
  for (auto& c : cases) {
    loadScene(kOne);
    // Time left from one case must not reach the next. The 16-step case ends with 0.01 s over;
    // carried on, it would turn the following 16 + 17 + 16 = 49 steps into 17 + 16 + 17 = 50.
    engine->clock().accumulator = 0;
    engine->clock().timeScale = c.scale;
    probe* p = get<probe>("P");
    frames(c.frames, c.dt);
    EXPECT_EQ(p->fixedCount, c.steps) << "dt " << c.dt << " scale " << c.scale;
  }
}

namespace {
class timeWatch : public Behaviour {
 public:
  // Frames here never give a negative delta time, so a callback that did not run fails the
  // comparison.
  float fixedDt = -1, frameDt = -1;
  void fixedUpdate() override { fixedDt = Time::deltaTime(); }
  void update() override { frameDt = Time::deltaTime(); }
  static void reflect(Fields<timeWatch>&) {}
};
VETLA_REGISTER(timeWatch);
}  // namespace

TEST_F(EngineTest, DeltaTimeIsTheFixedStepInsideFixedUpdates) {
  loadScene(R"({"objects": [{"name": "T", "components": [{"type": "timeWatch"}]}]})");
  // A 0.05 s frame is longer than a 0.02 s step, so the two callbacks must read different values
  // from the same call.
  frames(3, 0.05f);
  EXPECT_FLOAT_EQ(get<timeWatch>("T")->fixedDt, 0.02f);
  EXPECT_FLOAT_EQ(get<timeWatch>("T")->frameDt, 0.05f);
  engine->clock().timeScale = 0;
  // The member still holds 0.05 from before, so reading 0 also proves that update runs while time
  // is frozen.
  frames(1, 0.05f);
  EXPECT_FLOAT_EQ(get<timeWatch>("T")->frameDt, 0.0f);
}

TEST_F(EngineTest, TimeScaleZeroFreezesSecondsWaitsButNotFrameWaits) {
  loadScene(R"({"objects": [
    {"name": "S", "components": [{"type": "probe", "waitSeconds": 0.5}]},
    {"name": "F", "components": [{"type": "probe"}]}]})");
  frames(1);
  probe* s = get<probe>("S");
  probe* f = get<probe>("F");
  s->startSequence(s->tickSeconds());
  f->startSequence(f->tickFrames());
  // No frame has passed since the start: startSequence itself runs the body up to its first wait.
  EXPECT_EQ(s->ticks, 1);
  EXPECT_EQ(f->ticks, 1);
  engine->clock().timeScale = 0;
  int updates = s->updateCount;
  frames(120);
  EXPECT_EQ(s->ticks, 1);                    // the seconds wait stands still
  EXPECT_EQ(f->ticks, 121);                  // frame waits resume every frame
  EXPECT_EQ(s->updateCount, updates + 120);  // frames still run
  EXPECT_EQ(s->fixedCount, get<probe>("S")->fixedCount);
  engine->clock().timeScale = 1;
  // 30 frames of 1/60 s make exactly the 0.5 s wait; the 31st keeps rounding from deciding the
  // result, and the next tick is still far off.
  frames(31);
  EXPECT_EQ(s->ticks, 2);
}

namespace {
class slowStep : public Behaviour {
 public:
  int fixed = 0, frames = 0;
  void fixedUpdate() override { ++fixed; }
  void update() override { ++frames; }
  static void reflect(Fields<slowStep>&) {}
};
VETLA_REGISTER(slowStep);
}  // namespace

// A profile watches the frame without changing it: the same calls run, each part's time lands
// in its own slot, per back end in the engine's order, and detaching stops the counting.
TEST_F(EngineTest, AttachedProfileTimesThePartsOfTheFrame) {
  loadScene(R"({"objects": [{"name": "S", "components": [{"type": "slowStep"},
    {"type": "BoxCollider", "isTrigger": true}]}]})");
  FrameProfile prof;
  // Attaching fills the names and sizes the per back end lists at once, before a frame runs. The
  // engine writes through this pointer until it is given nullptr.
  engine->setProfile(&prof);
  ASSERT_EQ(prof.step.size(), prof.names.size());
  ASSERT_EQ(prof.late.size(), prof.names.size());
  // The names are C strings, so == on them would compare addresses; std::string compares the text.
  EXPECT_NE(std::find_if(prof.names.begin(), prof.names.end(),
                         [](const char* n) { return std::string(n) == "physics"; }),
            prof.names.end());
  frames(6);  // 0.1 s: 5 fixed steps
  slowStep* s = get<slowStep>("S");
  EXPECT_EQ(s->fixed, 5);
  EXPECT_EQ(s->frames, 6);
  EXPECT_GT(prof.fixedUpdate, 0);
  EXPECT_GT(prof.update, 0);
  // The sum is checked so that the test does not depend on which back end took the time.
  double steps = 0;
  for (double v : prof.step) steps += v;
  EXPECT_GT(steps, 0);
  prof.clear();
  EXPECT_EQ(prof.update, 0);
  engine->setProfile(nullptr);
  // The profile was just cleared, so a zero afterwards means these frames added nothing, while 6 +
  // 3 = 9 updates show they did run.
  frames(3);
  EXPECT_EQ(prof.update, 0);
  EXPECT_EQ(s->frames, 9);
}
