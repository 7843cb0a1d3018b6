// Sources, one-shots, the listener, pause and master volume on fixture scenes, with the
// recording back end (what tests and headless runs get) and the loopback mixer.
#include "platform/audio.h"

#include <string>

#include "engine/audio/audio_service.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Drives sources and the global Audio calls in fixed frames and reads the outcome back from the
// AudioService: its play records, its count of live voices and, with the loopback mixer on, the
// energy of the mix. AudioTest writes the recipes and loads a scene for each test; MixTest builds
// on it and switches the output to the mixer. The frame length is exact in binary, so four steps
// make up just the 0.5 s of the short clip.
constexpr float kDt = 0.125f;

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both recipes are written before the scene loads, so the clips its sources name exist by
    // then.
    recipe("beep", 0.5f);
    recipe("long", 2.0f);
    loadScene(R"({"objects": [
      {"name": "Radio", "position": [1, 2, 3], "components": [{"type": "AudioSource", "clip": "beep"}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "AudioSource", "clip": "long", "playWhenShown": true}]},
      {"name": "Loud", "components": [{"type": "AudioSource", "clip": "beep", "volume": 3}]},
      {"name": "Camera", "components": [{"type": "AudioListener"}]}
    ]})");
  }
  void recipe(const std::string& name, float seconds) {
    test::writeFile(dir + "/content/sounds/" + name + ".sfx",
                    "length " + std::to_string(seconds) + "\nvoice sine 440\n  gain 0.5\n");
  }
  AudioService& audio() { return *AudioService::of(engine.get()); }
  AudioSource* source(const char* path) { return get<AudioSource>(path); }
  void step(int n) { frames(n, kDt); }
  // The record holds an index into clips(), not a name. With no plays yet the answer is empty, as
  // back() needs at least one record.
  std::string lastClip() {
    auto r = audio().recent();
    return r.empty() ? "" : audio().clips().at(r.back().clip).name;
  }
};

}  // namespace

TEST_F(AudioTest, HeadlessRunsRecordWhatPlays) {
  EXPECT_EQ(audio().output(), AudioOutputKind::Recording);
  AudioSource* s = source("Radio");
  s->setVolume(0.4f);
  s->play();
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(audio().playCount(), 1u);
  PlayRecord r = audio().recent().back();
  EXPECT_EQ(lastClip(), "beep");
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_FLOAT_EQ(r.position.z, 3);
  EXPECT_FALSE(r.oneShot);

  step(3);  // 0.375 s of the 0.5 s clip
  EXPECT_TRUE(s->isPlaying());
  // The fourth step reaches 0.5 s, the clip's full length.
  step(1);
  EXPECT_FALSE(s->isPlaying());

  // Sound runs on real time: at time scale 0 it still ends.
  Time::setTimeScale(0);
  s->play();
  step(4);
  EXPECT_FALSE(s->isPlaying());
  Time::setTimeScale(1);
}

TEST_F(AudioTest, VolumeIsClampedHoweverItIsWritten) {
  // Read before any setVolume call, so the limit has to hold for a value loaded from the scene as
  // well.
  EXPECT_FLOAT_EQ(source("Loud")->volume(), 1);  // 3 in the scene file
  AudioSource* s = source("Radio");
  s->setVolume(-2);
  EXPECT_FLOAT_EQ(s->volume(), 0);
  s->setVolume(1.5f);
  EXPECT_FLOAT_EQ(s->volume(), 1);
  // A fade that overshoots, as the cricket loop's does, is capped at 1.
  for (int i = 0; i < 10; ++i) s->setVolume(s->volume() + 0.3f);
  EXPECT_FLOAT_EQ(s->volume(), 1);
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemToo) {
  AudioSource* s = source("Radio");
  s->playOneShot("beep");
  s->playOneShot("beep", 0.5f);
  s->playOneShot("long");
  EXPECT_EQ(audio().playCount(), 3u);
  EXPECT_EQ(audio().liveVoices(), 3);
  EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's own clip
  EXPECT_FLOAT_EQ(audio().recent()[1].volume, 0.5f);
  EXPECT_TRUE(audio().recent()[1].oneShot);
  // Four steps are 0.5 s, which ends both beeps and leaves the long clip 1.5 s to run.
  step(4);
  EXPECT_EQ(audio().liveVoices(), 1);  // the two short ones ended
  // stop() must reach the remaining one-shot although isPlaying() is false for this source.
  s->stop();
  EXPECT_EQ(audio().liveVoices(), 0);
}

TEST_F(AudioTest, PlayWhenShownStartsOnEachShowingAndHidingStops) {
  AudioSource* s = source("Hidden");
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().playCount(), 0u);
  s->play();  // a hidden source stays silent
  EXPECT_FALSE(s->isPlaying());

  obj("Hidden")->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(lastClip(), "long");
  step(2);
  obj("Hidden")->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  obj("Hidden")->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  // One play for each showing; the play() call made while hidden left no record.
  EXPECT_EQ(audio().playCount(), 2u);

  // Hiding stops any source, not only play-when-shown ones.
  source("Radio")->play();
  obj("Radio")->setActive(false);
  EXPECT_FALSE(source("Radio")->isPlaying());
}

TEST_F(AudioTest, LoopsPlayUntilStopped) {
  AudioSource* s = source("Radio");
  s->loop = true;
  s->play();
  // 2.5 s, five times the clip's length.
  step(20);
  EXPECT_TRUE(s->isPlaying());
  s->play();  // restarts, still one voice
  EXPECT_EQ(audio().liveVoices(), 1);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotAtAPointIsATemporaryObjectThatRemovesItself) {
  GameObject* a = Audio::playClipAtPoint("beep", {4, 0, 2}, 0.7f);
  GameObject* b = Audio::playClipAtPoint("long", {0, 0, 0});
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->name(), "One shot audio");
  EXPECT_EQ(engine->world().countNamed("One shot audio"), 2u);
  EXPECT_FLOAT_EQ(a->transform().position().x, 4);
  EXPECT_TRUE(audio().recent().back().spatial);
  EXPECT_FLOAT_EQ(audio().recent()[0].volume, 0.7f);
  // A Ref turns empty when its object is destroyed, while the raw pointers a and b would dangle,
  // so the checks after the steps use these.
  Ref<GameObject> ra = a, rb = b;

  step(4);  // 0.5 s: the short one ends
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_EQ(engine->world().countNamed("One shot audio"), 1u);

  // Paused sound does not run out; at time scale 0 it does.
  Audio::setPaused(true);
  // 5 s, far more than the 1.5 s the long clip has left, so only the pause can keep the object
  // alive.
  step(40);
  EXPECT_TRUE(rb);
  Audio::setPaused(false);
  Time::setTimeScale(0);
  // Twelve steps are 1.5 s, which with the 0.5 s before the pause makes the clip's full 2 s.
  step(12);
  EXPECT_FALSE(rb);
  Time::setTimeScale(1);

  EXPECT_EQ(Audio::playClipAtPoint("noSuchClip", {0, 0, 0}), nullptr);
  // A failed call must not leave an empty temporary object behind either.
  EXPECT_EQ(find("One shot audio"), nullptr);
}

TEST_F(AudioTest, MissingOrBrokenRecipesPlayNothingAndSayWhy) {
  test::writeFile(dir + "/content/sounds/broken.sfx", "length 1\nvoice kazoo\n");
  AudioSource* s = source("Radio");
  struct Case {
    const char* clip;
    const char* logLine;
  } cases[] = {
      {"absent", "no recipe"},
      {"broken", "broken.sfx: line 2: \"voice\" expects sine"},
      {"../../etc/passwd", "not a plain clip name"},
      {"", nullptr},
  };
  // Each name is tried both as the source's own clip and as a one-shot. The empty name has a null
  // logLine, so no message is checked for it.
  for (const Case& c : cases) {
    s->clip = c.clip;
    s->play();
    s->playOneShot(c.clip);
    EXPECT_FALSE(s->isPlaying()) << c.clip;
    if (c.logLine) {
      EXPECT_TRUE(logged(c.logLine)) << c.clip;
    }
  }
  EXPECT_EQ(audio().playCount(), 0u);
  EXPECT_FLOAT_EQ(Audio::clipLength("absent"), 0);
  EXPECT_FLOAT_EQ(Audio::clipLength("long"), 2);
}

// A check looks only at plays since the check before it. Below, beep and long both play, but
// asking for beep uses up that stretch, so asking for long straight after fails.
TEST_F(AudioTest, PlayedAnswersForTheTimeSinceThePreviousCheck) {
  std::string actual;
  EXPECT_FALSE(audio().played("beep", actual));
  EXPECT_EQ(actual, "it did not play; nothing played since the last check");
  source("Radio")->play();
  source("Radio")->playOneShot("long");
  EXPECT_TRUE(audio().played("beep", actual));
  EXPECT_FALSE(audio().played("long", actual));  // that played before the previous check
  source("Radio")->playOneShot("long");
  EXPECT_FALSE(audio().played("beep", actual));
  EXPECT_EQ(actual, "it did not play; played since the last check: \"long\"");
  // A name with no clip behind it gets its own explanation, which tells a misspelt name from a
  // sound that did not play.
  EXPECT_FALSE(audio().played("nothing", actual));
  EXPECT_NE(actual.find("no clip \"nothing\" exists"), std::string::npos);
}

TEST_F(AudioTest, PauseAndMasterVolumeAreGlobal) {
  Audio::setMasterVolume(3);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);
  Audio::setMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.25f);
  Audio::setPaused(true);
  EXPECT_TRUE(Audio::paused());
  // Started while paused: it waits for the pause to end, then plays its whole length.
  source("Radio")->play();
  // 1.25 s, more than twice the clip's length, so a clock that ran on during the pause would have
  // ended it.
  step(10);
  EXPECT_TRUE(source("Radio")->isPlaying());
  Audio::setPaused(false);
  step(4);
  EXPECT_FALSE(source("Radio")->isPlaying());
}

TEST_F(AudioTest, DestroyingASourceEndsItsSound) {
  source("Radio")->play();
  source("Radio")->playOneShot("long");
  destroy(obj("Radio"));
  // Checked before another frame runs, so both voices must end with the destroy call itself. The
  // step that follows runs a frame with the source gone.
  EXPECT_EQ(audio().liveVoices(), 0);
  step(1);
}

// ---- the loopback mixer: real OpenAL mixing into memory ----

class MixTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    std::string why;
    // In SetUp, GTEST_SKIP returns at once and keeps the test body from running, so the tests can
    // count on the mixer being there.
    if (!audio().useLoopback(22050, why)) GTEST_SKIP() << why;
    recipe("tone", 1.0f);
  }
  MixStats& stats() { return *audio().mixStats(); }
  // Starts the figures again from zero, so they cover only the frames stepped after this call.
  void reset() { stats() = MixStats{}; }
};

TEST_F(MixTest, SpatialSoundsComeFromTheirSideOfTheListener) {
  AudioSource* s = source("Radio");
  s->clip = "tone";
  s->loop = true;
  s->spatial = true;
  obj("Radio")->transform().setPosition({3, 0, 0});  // to the right of a listener facing +z
  s->play();
  step(2);
  reset();
  step(4);
  // Four steps of 0.125 s at 22050 Hz give about 11025 frames. The bound shows that the mixer
  // really ran before the channels are compared.
  ASSERT_GT(stats().frames, 10000);
  // Index 1 is the right channel and 0 the left. Four times the energy is twice the amplitude.
  EXPECT_GT(stats().energy[1], 4 * stats().energy[0]);

  // The sound follows its object, and the listener follows its camera.
  obj("Radio")->transform().setPosition({-3, 0, 0});
  step(1);
  reset();
  step(4);
  EXPECT_GT(stats().energy[0], 4 * stats().energy[1]);
  // With the camera turned round, the source at x = -3 lies on its right, so the louder channel
  // changes again though the source stays put.
  obj("Camera")->transform().setEulerAngles({0, 180, 0});
  step(1);
  reset();
  step(4);
  EXPECT_GT(stats().energy[1], 4 * stats().energy[0]);
}

TEST_F(MixTest, PauseMasterVolumeAndStopSilenceTheMix) {
  AudioSource* s = source("Radio");
  s->clip = "tone";
  s->loop = true;
  s->play();
  step(2);
  reset();
  step(2);
  // The reference for the checks below, taken over two steps. Later readings use two steps as
  // well, so their energies compare directly.
  double loud = stats().energy[0];
  EXPECT_GT(loud, 0);

  struct Case {
    const char* what;
    void (*apply)(AudioSource*);
    void (*undo)(AudioSource*);
  } cases[] = {
      {"pause", [](AudioSource*) { Audio::setPaused(true); }, [](AudioSource*) { Audio::setPaused(false); }},
      {"master volume 0", [](AudioSource*) { Audio::setMasterVolume(0); },
       [](AudioSource*) { Audio::setMasterVolume(1); }},
      {"source volume 0", [](AudioSource* x) { x->setVolume(0); }, [](AudioSource* x) { x->setVolume(1); }},
      {"stop", [](AudioSource* x) { x->stop(); }, [](AudioSource* x) { x->play(); }},
  };
  for (const Case& c : cases) {
    c.apply(s);
    // One step lets the change reach the mix before the reset; otherwise sound from before it
    // could count towards the peak.
    step(1);
    reset();
    step(2);
    EXPECT_LT(stats().peak, 1e-4f) << c.what;
    c.undo(s);
    step(2);
    reset();
    step(2);
    // Half the reference is enough here: it shows that the sound came back without asking for an
    // exact match.
    EXPECT_GT(stats().energy[0], loud * 0.5) << "after " << c.what;
  }

  // Half the master volume is a quarter of the energy.
  Audio::setMasterVolume(0.5f);
  step(1);
  reset();
  step(2);
  // Energy goes with the square of the amplitude, so 0.5 gives 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(stats().energy[0] / loud, 0.25, 0.05);
}
