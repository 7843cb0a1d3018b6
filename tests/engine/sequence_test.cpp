/*
 * Checks when sequences run, resume and end. Starting one runs its code at once up to the first
 * wait, and the following frames resume it, so a count taken right after the start already
 * includes one step. Several tests then hide, disable or destroy the owner and use the scheduler's
 * live count or a frozen tick count to show whether the sequence ended. The last one follows a
 * fade on an overlay image frame by frame.
 */
#include "platform/overlay.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {
const char* kPair = R"({"objects": [
  {"name": "A", "components": [{"type": "probe", "waitSeconds": 0.5}]},
  {"name": "B", "components": [{"type": "probe"}]}]})";

// Records the frame each step of its sequences ran in.
class stepper : public Behaviour {
 public:
  std::vector<long> frames;
  SequenceHandle inner;
  Sequence child() {
    frames.push_back(Time::frameCount());
    co_await wait(0.1f);
    frames.push_back(Time::frameCount());
  }
  Sequence parent() {
    co_await child();
    frames.push_back(Time::frameCount());  // same frame the child ended
  }
  Sequence waiter() {
    // Waits on a sequence started separately, through its handle, whereas parent awaits its child
    // directly.
    co_await waitFor(inner);
    frames.push_back(Time::frameCount());
  }
  Sequence immediate() {
    frames.push_back(1);
    co_return;
  }
  Sequence callsImmediate() {
    co_await immediate();
    frames.push_back(2);  // no wait in between
  }
  static void reflect(Fields<stepper>&) {}
};
VETLA_REGISTER(stepper);
}  // namespace

TEST_F(EngineTest, ASequenceRunsAtOnceUpToItsFirstWaitAndResumesOnTime) {
  loadScene(kPair);
  frames(1);
  probe* a = get<probe>("A");
  a->startSequence(a->tickSeconds());
  EXPECT_EQ(a->ticks, 1);
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(a->ticks, 1);
  frames(1);  // 30/60 = 0.5 s: the first frame at its time
  EXPECT_EQ(a->ticks, 2);
  frames(30);
  EXPECT_EQ(a->ticks, 3);
  // The third tick was the last, so nothing is left waiting.
  EXPECT_EQ(engine->scheduler().liveCount(), 0u);
}

TEST_F(EngineTest, AnAwaitingSequenceResumesInTheFrameItsAwaitedOneEnds) {
  loadScene(R"({"objects": [{"name": "S", "components": [{"type": "stepper"}]}]})");
  frames(1);
  stepper* s = get<stepper>("S");
  s->startSequence(s->parent());
  // The 0.1 s wait takes about 6 frames of 1/60 s, so 10 are enough for both sequences to end.
  frames(10);
  ASSERT_EQ(s->frames.size(), 3u);
  EXPECT_EQ(s->frames[1], s->frames[2]);

  s->frames.clear();
  // The handle must be stored before waiter starts, because waiter runs at once and reads it
  // straight away.
  s->inner = s->startSequence(s->child());
  s->startSequence(s->waiter());
  frames(10);
  ASSERT_EQ(s->frames.size(), 3u);
  EXPECT_EQ(s->frames[1], s->frames[2]);

  s->frames.clear();
  s->startSequence(s->callsImmediate());
  // No frame has run since the start, so both steps must have happened inside startSequence.
  EXPECT_EQ(s->frames, (std::vector<long>{1, 2}));
}

TEST_F(EngineTest, HidingTheOwnerCancelsItsSequencesForGood) {
  loadScene(kPair);
  frames(1);
  probe* a = get<probe>("A");
  a->startSequence(a->tickFrames());
  frames(3);
  // One tick at the start and one in each of 3 frames.
  EXPECT_EQ(a->ticks, 4);
  obj("A")->setActive(false);
  frames(3);
  obj("A")->setActive(true);
  frames(3);
  EXPECT_EQ(a->ticks, 4);  // not revived by showing the object again
  EXPECT_EQ(engine->scheduler().liveCount(), 0u);
}

TEST_F(EngineTest, ASequenceThatHidesItsOwnObjectRunsOnToItsNextWaitThenEnds) {
  loadScene(kPair);
  frames(1);
  probe* a = get<probe>("A");
  a->startSequence(a->hideThenTick());
  // Both ticks happen within the call, the second after the object was hidden, since cancelling
  // takes effect only at a wait.
  EXPECT_EQ(a->ticks, 2);
  // Shown again so that a sequence that had merely been paused would go on ticking and be noticed.
  obj("A")->setActive(true);
  frames(5);
  EXPECT_EQ(a->ticks, 2);
}

TEST_F(EngineTest, DisablingTheBehaviourDoesNotStopItsSequences) {
  loadScene(kPair);
  frames(1);
  probe* a = get<probe>("A");
  a->startSequence(a->tickFrames());
  a->setEnabled(false);
  frames(3);
  EXPECT_EQ(a->ticks, 4);
}

TEST_F(EngineTest, ASequenceEndsWithTheBehaviourWhoseCodeItRuns) {
  loadScene(kPair);
  frames(1);
  probe* a = get<probe>("A");
  probe* b = get<probe>("B");
  // Started on B, but it is A's code: destroying A must end it, or it would touch freed memory.
  b->startSequence(a->tickFrames());
  frames(2);
  // Ticks land on A, whose member function it is, even though B started it: one at once and two
  // from the frames.
  EXPECT_EQ(a->ticks, 3);
  destroy(obj("A"));
  frames(3);
  // B is still alive and active, so only the tie to A can have ended the sequence.
  EXPECT_EQ(engine->scheduler().liveCount(), 0u);
}

TEST_F(EngineTest, DestroyingTheOwnerCancelsAndSeveralInstancesRunAtOnce) {
  loadScene(kPair);
  frames(1);
  probe* b = get<probe>("B");
  b->startSequence(b->tickFrames());
  b->startSequence(b->tickFrames());
  frames(2);
  // Both instances add to the same counter, with 1 + 2 ticks each.
  EXPECT_EQ(b->ticks, 6);
  destroy(obj("B"));
  frames(1);
  EXPECT_EQ(engine->scheduler().liveCount(), 0u);
}

namespace {
class fader : public Behaviour {
 public:
  Ref<OverlayImage> image;
  std::vector<float> seen;
  void update() override {
    if (image) seen.push_back(image->alpha());
  }
  // Makes the image settable from the scene file, where "Img" names the object holding the
  // component.
  static void reflect(Fields<fader>& f) { f.field("image", &fader::image); }
};
VETLA_REGISTER(fader);
}  // namespace

TEST_F(EngineTest, FadeWritesEachFrameAndEndsWithoutWritingTheEndLevel) {
  loadScene(R"({"objects": [
    {"name": "Img", "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0.5]}]},
    {"name": "F", "components": [{"type": "fader", "image": "Img"}]}]})");
  frames(1);
  fader* f = get<fader>("F");
  auto* img = get<OverlayImage>("Img");
  // speed 20 at 1/60 s frames: t = 0, 1/3, 2/3, then 1 ends it.
  SequenceHandle h = f->startSequence(fade(img, 0.5f, 0.0f, 20.0f));
  EXPECT_FLOAT_EQ(img->alpha(), 0.5f);
  frames(1);
  // Each frame adds 20/60 = 1/3 to t, so the alpha goes from 0.5 to about 0.333 and then 0.167,
  // where it stays.
  EXPECT_NEAR(img->alpha(), 0.5f - 0.5f / 3, 1e-4f);
  frames(1);
  EXPECT_NEAR(img->alpha(), 0.5f - 1.0f / 3, 1e-4f);
  frames(1);
  EXPECT_FALSE(h.running());
  EXPECT_NEAR(img->alpha(), 0.5f - 1.0f / 3, 1e-4f);  // the end level is never written
  frames(2);
  EXPECT_NEAR(img->alpha(), 0.5f - 1.0f / 3, 1e-4f);
}
