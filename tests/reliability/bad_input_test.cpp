// Bad input at run time: a scene naming what does not exist, a clip that does not exist asked
// for every frame, a reference to an object that went, a sequence whose behaviour went. Each
// gives one clear line in the log, and the rest of the game goes on.
#include <algorithm>
#include <string>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflect.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {

// Game code as it should not be written: it follows its reference without testing it, and
// asks for its clip every frame.
class careless : public Behaviour {
 public:
  Ref<GameObject> target;
  std::string clip;
  int updates = 0, moves = 0, chases = 0;
  void update() override {
    ++updates;
    if (!clip.empty()) {
      if (auto* a = gameObject().getComponent<Animation>()) a->play(clip);
      if (auto* s = gameObject().getComponent<AudioSource>()) {
        s->clip = clip;
        s->play();
      }
      return;
    }
    target->transform().translate({0, 0.01f, 0});
    ++moves;
  }
  Sequence chase() {
    for (;;) {
      target->transform().translate({0.01f, 0, 0});
      ++chases;
      co_await nextFrame();
    }
  }
  Sequence waitForever() {
    for (;;) co_await nextFrame();
  }
  static void reflect(Fields<careless>& f) {
    f.field("target", &careless::target);
    f.field("clip", &careless::clip);
  }
};
VETLA_REGISTER(careless);

Sequence waitOn(SequenceHandle h, int* resumed) {
  co_await waitFor(h);
  ++*resumed;
}

}  // namespace

class BadInput : public EngineTest {
 protected:
  // Lines holding `text`, written at or after `from`.
  size_t lines(const std::string& text, uint64_t from = 0) const {
    const LogSink& log = engine->log();
    const uint64_t first = log.nextSeq() - log.lines().size();
    size_t n = 0;
    for (uint64_t i = std::max(from, first); i < log.nextSeq(); ++i)
      n += log.lines()[static_cast<size_t>(i - first)].find(text) != std::string::npos;
    return n;
  }
};

TEST_F(BadInput, FollowingAReferenceToAnObjectThatWentIsOneLineAndTheGameGoesOn) {
  loadScene(R"({"objects": [{"name": "Target"}, {"name": "Other"},
    {"name": "Careless", "components": [{"type": "careless", "target": "Target"}]},
    {"name": "Chaser", "components": [{"type": "careless", "target": "Other", "enabled": false}]},
    {"name": "Counter", "components": [{"type": "probe"}]}]})");
  auto* careless_ = get<careless>("Careless");
  auto* chaser = get<careless>("Chaser");
  // Switched off, so only its sequence follows its target (disabling stops no sequence).
  chaser->startSequence(chaser->chase());
  frames(3);
  EXPECT_EQ(careless_->moves, 3);
  EXPECT_EQ(chaser->chases, 4);  // started at once, then once a frame
  const size_t sequences = engine->scheduler().liveCount();

  engine->world().destroy(obj("Target"));
  engine->world().destroy(obj("Other"));
  const int counted = get<probe>("Counter")->updateCount;
  frames(60);
  // One line each, however many frames it happened in.
  EXPECT_EQ(lines("update of \"Careless\" failed: followed a reference to an object that is gone"), 1u);
  EXPECT_EQ(lines("a sequence of \"Chaser\" failed: followed a reference to an object that is gone"), 1u);
  // The careless update is still called every frame; the sequence ended there.
  EXPECT_EQ(careless_->updates, 63);
  EXPECT_EQ(careless_->moves, 3);
  EXPECT_EQ(chaser->chases, 4);
  EXPECT_EQ(engine->scheduler().liveCount(), sequences - 1);
  // The rest of the game went on.
  EXPECT_EQ(get<probe>("Counter")->updateCount, counted + 60);
}

TEST_F(BadInput, AClipThatDoesNotExistIsOneLineHoweverOftenItIsAskedFor) {
  loadScene(R"({"objects": [
    {"name": "Door", "components": [{"type": "Animation", "clips": ["Open length 1"]}, {"type": "AudioSource"},
      {"type": "careless", "clip": "Creak"}]},
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "NoSuchSound", "playWhenShown": true}]},
    {"name": "Counter", "components": [{"type": "probe"}]}]})");
  frames(60);
  EXPECT_EQ(lines("Animation on \"Door\" has no clip \"Creak\""), 1u);
  EXPECT_EQ(lines("sound clip \"Creak\": no recipe"), 1u);
  EXPECT_EQ(lines("sound clip \"NoSuchSound\": no recipe"), 1u);
  EXPECT_EQ(get<careless>("Door")->updates, 60);
  EXPECT_EQ(get<probe>("Counter")->updateCount, 60);
}

TEST_F(BadInput, ASceneNamingWhatDoesNotExistIsOneLineAndTheGameGoesOn) {
  struct Case {
    const char* name;
    const char* scene;  // asked for while "Running" runs
    const char* line;   // the one line it gives
    bool loads;         // whether it still loads (a missing reference or template loads empty)
  } cases[] = {
      {"a behaviour type this build lacks",
       "{\"objects\": [{\"name\": \"N\",\n\"components\": [{\"type\": \"Nope\"}]}]}",
       "next.json:2: unknown component type \"Nope\"", false},
      {"a field the behaviour lacks",
       "{\"objects\": [{\"name\": \"N\", \"components\": [{\"type\": \"probe\",\n\"tiks\": 1}]}]}",
       "next.json:2: component \"probe\" has no field \"tiks\"", false},
      {"an object that is not there",
       "{\"objects\": [{\"name\": \"N\", \"components\": [{\"type\": \"probe\",\n\"other\": \"Nowhere\"}]}]}",
       "next.json:2: no object \"Nowhere\"; the reference is left empty", true},
      {"a template that is not there",
       "{\"objects\": [{\"name\": \"N\", \"components\": [{\"type\": \"probe\",\n\"spawn\": "
       "\"NoSuchPrefab\"}]}]}",
       "next.json:2: no prefab \"NoSuchPrefab\"; left empty", true},
      {"a template name with a NUL in it",
       "{\"objects\": [{\"name\": \"N\", \"components\": [{\"type\": \"probe\",\n\"spawn\": "
       "\"\\u0000Spark\"}]}]}",
       "next.json:2: no prefab", true},
  };
  writePrefab("Spark", R"({"name": "Spark"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadScene(R"({"name": "Running", "objects": [{"name": "Counter", "components": [{"type": "probe"}]}]})");
    test::writeFile(dir + "/next.json", c.scene);
    const uint64_t from = engine->log().nextSeq();
    engine->requestScene(dir + "/next.json");
    frames(2);
    EXPECT_EQ(lines(c.line, from), 1u);
    if (c.loads) {
      EXPECT_EQ(engine->sceneName(), "next");
      ASSERT_NE(get<probe>("N"), nullptr);
      EXPECT_FALSE(get<probe>("N")->spawn);
      EXPECT_EQ(get<probe>("N")->updateCount, 1);
    } else {
      EXPECT_EQ(engine->sceneName(), "Running");
      EXPECT_EQ(get<probe>("Counter")->updateCount, 2);  // it went on through the failed change
      EXPECT_EQ(obj("N"), nullptr);
    }
  }
}

TEST_F(BadInput, ASequenceWhoseBehaviourWentEndsAndNothingWaitsOnItForever) {
  loadScene(R"({"objects": [{"name": "A", "components": [{"type": "probe"}]},
    {"name": "B", "components": [{"type": "probe"}]}, {"name": "C", "components": [{"type": "careless"}]}]})");
  probe* a = get<probe>("A");
  probe* b = get<probe>("B");
  // A runs B's code; B goes: A's sequence ends with it, and A goes on.
  SequenceHandle borrowed = a->startSequence(b->tickFrames());
  frames(2);
  ASSERT_TRUE(borrowed.running());
  engine->world().destroy(obj("B"));
  frames(1);
  EXPECT_FALSE(borrowed.running());
  // Starting one on a behaviour that went is refused, in one line that says why.
  careless* c = get<careless>("C");
  engine->world().destroy(obj("C"));
  SequenceHandle late = c->startSequence(c->waitForever());
  EXPECT_FALSE(late.running());
  EXPECT_EQ(engine->log().containsSince("a sequence was not started: \"C\" was destroyed", 0), true);
  frames(1);
  // A sequence waiting on one whose behaviour went is not left waiting.
  GameObject* d = engine->world().create("D", nullptr);
  auto* dp = d->addComponent<probe>();
  SequenceHandle endless = dp->startSequence(dp->tickFrames());
  int resumed = 0;
  a->startSequence(waitOn(endless, &resumed));
  frames(2);
  EXPECT_EQ(resumed, 0);
  engine->world().destroy(d);
  frames(1);
  EXPECT_EQ(resumed, 1);
  endless.stop();  // stopping one that ended does nothing
  frames(1);
  EXPECT_GT(a->updateCount, 0);
}
