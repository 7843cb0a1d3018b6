/*
 * Loads small scenes from JSON, steps the engine at 60 frames a second and checks what the sound
 * components did to their AudioSource volumes, flags and play state. Fades and timers advance only
 * with frames(), so the frame counts are the clock of these tests. Trigger tests move a tagged
 * body into a volume and then run a few frames, because the engine delivers the enter during a
 * frame. The last test applies the same stepping to texture offsets and draw order.
 */
#include "audio/ambience.h"
#include "audio/background_sound.h"
#include "audio/menu_sounds.h"
#include "audio/music_fades.h"
#include "audio/sound_effects.h"
#include "engine/audio/audio_service.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The base SetUp runs first, then the half-second clip "tick" is written under the content folder,
// before a test loads a scene that names it.
class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::writeFile(dir + "/content/sounds/tick.sfx", "length 0.5\nrate 8000\nvoice sine 440\n  gain 0.3\n");
  }
  AudioService& audio() { return *AudioService::of(engine.get()); }
  AudioSource* source(const std::string& path) { return get<AudioSource>(path); }
};

// A body tagged "Player" and trigger volumes to walk it into, so the engine itself delivers the enter.
const char* kPlayer =
    R"({"name": "Player", "tag": "Player", "position": [0, 0, -20], "components": [
         {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [1, 2, 1]}]})";

}  // namespace

TEST_F(SoundTest, BankOperationsPlayAtTheBankAndOverlap) {
  loadScene(R"({"objects": [{"name": "SoundHolder", "position": [3, 1, 2], "components": [
    {"type": "soundEffects", "PCaught": "tick", "gunShot": "tick"}]}]})");
  frames(1);
  auto* bank = get<soundEffects>("SoundHolder");
  // Counts are compared with this starting value, so anything played while the scene loaded does
  // not matter.
  uint64_t before = audio().playCount();
  bank->playerCaught();
  bank->playerCaught();  // twice in a frame plays twice
  bank->GunShoot();
  EXPECT_EQ(audio().playCount() - before, 3u);
  EXPECT_EQ(engine->world().countNamed("One shot audio"), 3u);
  // The three shots share a name and find() returns one of them, which is enough because all were
  // asked for at the same bank.
  GameObject* shot = find("One shot audio");
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(distance(shot->transform().position(), {3, 1, 2}), 0, 1e-4);
  bank->hukarSig();  // no clip set: nothing plays, nothing breaks
  EXPECT_EQ(audio().playCount() - before, 3u);
}

TEST_F(SoundTest, BackgroundLoopsFadeAndNeverPlayAboveATenth) {
  // The flags are requests that the component lowers itself once the fade is over, so both are
  // expected false in each row. Covering 0 to 0.1 within the 2 s needs a rate of at least 0.05 a
  // second.
  struct Case {
    float start;
    bool up, down;
    float after;  // volume after 2 s
    bool upLeft, downLeft;
  } cases[] = {
      {0.8f, true, false, 0.1f, false, false},  // a loud source is clamped at the first step
      {0.0f, true, false, 0.1f, false, false},
      {0.1f, false, true, 0.0f, false, false},
      {0.0f, true, true, 0.1f, false, false},  // both asked: the fade up wins
  };
  for (auto& c : cases) {
    // Reloading for each row gives it a fresh source and component, so no flag or volume carries
    // over.
    loadScene(R"({"objects": [{"name": "Loop", "components": [
      {"type": "AudioSource", "clip": "tick", "loop": true}, {"type": "backgroundSound"}]}]})");
    source("Loop")->setVolume(c.start);
    auto* b = get<backgroundSound>("Loop");
    b->fadeUp = c.up;
    b->fadeDown = c.down;
    frames(120);
    EXPECT_NEAR(source("Loop")->volume(), c.after, 1e-5) << c.start << " " << c.up << c.down;
    EXPECT_EQ(b->fadeUp, c.upLeft);
    EXPECT_EQ(b->fadeDown, c.downLeft);
  }
}

TEST_F(SoundTest, BorderVolumesSwapTheLoopsWhenThePlayerWalksIn) {
  loadScene(std::string(R"({"objects": [)") + kPlayer + R"(,
    {"name": "House", "components": [{"type": "AudioSource", "clip": "tick", "volume": 0.1}, {"type": "backgroundSound"}]},
    {"name": "Cellar", "components": [{"type": "AudioSource", "clip": "tick", "volume": 0}, {"type": "backgroundSound"}]},
    {"name": "Land", "active": false},
    {"name": "Border", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
      {"type": "fadeBGsoundsBR", "Sound1": "House", "Sound2": "Cellar", "landSoundTrigger": "Land"}]},
    {"name": "Box", "tag": "golv", "position": [0, 0, 20], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
  frames(2);
  // The box has a kinematic body and a collider just like the player, so the tag is what must keep
  // it from setting off the border.
  obj("Box")->transform().setPosition({0, 0, 0});  // not the player: nothing happens
  frames(3);
  EXPECT_FALSE(get<backgroundSound>("House")->fadeDown);
  EXPECT_FALSE(obj("Land")->activeSelf());
  obj("Player")->transform().setPosition({0, 0, 0});
  frames(3);
  EXPECT_TRUE(obj("Land")->activeSelf());
  // With the 3 frames before, the whole swap gets about 1 s, so both loops have to cover their 0.1
  // in that time.
  frames(60);
  EXPECT_NEAR(source("House")->volume(), 0, 1e-5);
  EXPECT_NEAR(source("Cellar")->volume(), 0.1f, 1e-5);
}

TEST_F(SoundTest, NightSoundRisesAtStartAndAFadeDownStopsAFadeUpAtOnce) {
  loadScene(std::string(R"({"objects": [)") + kPlayer + R"(,
    {"name": "Night", "components": [{"type": "AudioSource", "clip": "tick", "loop": true, "volume": 0.3},
                                     {"type": "FadeNightSound"}]},
    {"name": "Low", "position": [10, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
      {"type": "TriggerNightSoundLow", "nightSoundHolder": "Night"}]}]})");
  frames(61);  // 1 s at 0.05 a second
  // 0.3 plus one second at 0.05 makes 0.35. A frame adds about 0.0008, so the tolerance absorbs a
  // difference of two frames.
  EXPECT_NEAR(source("Night")->volume(), 0.35f, 2e-3);
  auto* n = get<FadeNightSound>("Night");
  EXPECT_TRUE(n->gameStart);
  n->fadeUp();
  frames(1);
  EXPECT_TRUE(n->soundHigh);
  obj("Player")->transform().setPosition({10, 0, 0});
  frames(3);
  EXPECT_TRUE(n->soundLow);
  EXPECT_FALSE(n->soundHigh);  // stopped at once
  // 10 s is far more than the start fade needs for its last 0.05, so this also shows that it stops
  // at 0.4 and that the fade down does not pull it under.
  frames(600);
  EXPECT_NEAR(source("Night")->volume(), 0.4f, 1e-5);  // the start fade still ends at 0.4
}

TEST_F(SoundTest, TheMusicSwitchFollowsAndWritesTheSetting) {
  // The setting is inverted: 1 means the music is off, and 0, which is also what an absent key
  // reads as, means on. It has to be written before the scene loads, because the component follows
  // it from the start, even against playWhenShown.
  Settings::setInt(keys::musikOnOff, 1);
  loadScene(R"({"objects": [{"name": "Music", "components": [
    {"type": "AudioSource", "clip": "tick", "loop": true, "playWhenShown": true}, {"type": "stopMusik"}]}]})");
  frames(1);
  EXPECT_FALSE(source("Music")->isPlaying());  // switched off by the player earlier
  auto* m = get<stopMusik>("Music");
  m->turnOn();
  EXPECT_TRUE(source("Music")->isPlaying());
  EXPECT_EQ(Settings::getInt(keys::musikOnOff), 0);
  m->turnOff();
  EXPECT_FALSE(source("Music")->isPlaying());
  EXPECT_EQ(Settings::getInt(keys::musikOnOff), 1);
  // The field runs opposite to the setting: false here while the stored value is 1.
  EXPECT_FALSE(m->musicOnOff);
}

TEST_F(SoundTest, MusicGivesWayToAHuntAndComesBack) {
  loadScene(R"({"objects": [{"name": "Music", "components": [
    {"type": "AudioSource", "clip": "tick", "loop": true, "volume": 0.3}, {"type": "fadeMusic", "playMusic": true}]}]})");
  frames(1);
  auto* m = get<fadeMusic>("Music");
  EXPECT_TRUE(m->musicOn);
  EXPECT_TRUE(source("Music")->isPlaying());
  m->momHunting = true;
  // 1.5 s is 90 frames, so 10 are left over for the stop and the flags that follow silence.
  frames(100);  // 0.3 at 0.2 a second: gone after 1.5 s
  EXPECT_TRUE(m->stopFade);
  EXPECT_FALSE(m->playMusic);
  EXPECT_FALSE(m->musicOn);
  EXPECT_FALSE(source("Music")->isPlaying());
  m->momHunting = false;
  // The component resumes without playMusic being set again by the test; 2 s is enough to climb
  // back to the 0.3 it had before the hunt.
  frames(120);
  EXPECT_FALSE(m->stopFade);
  EXPECT_TRUE(source("Music")->isPlaying());
  EXPECT_NEAR(source("Music")->volume(), 0.3f, 1e-5);
}

TEST_F(SoundTest, EachForestEntryHasItsOwnThirtySeconds) {
  loadScene(std::string(R"({"objects": [)") + kPlayer + R"(,
    {"name": "Forest", "active": false},
    {"name": "Edge", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
      {"type": "triggerForestSound", "soundHolder": "Forest"}]}]})");
  frames(1);
  obj("Player")->transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_TRUE(obj("Forest")->activeSelf());
  frames(20 * 60);
  // The player has to leave the volume first, since only a new enter starts a second timer.
  obj("Player")->transform().setPosition({0, 0, -20});
  frames(2);
  obj("Player")->transform().setPosition({0, 0, 0});  // a second entry 20 s later
  frames(2);
  // About 1746 frames, or 29.1 s, have passed since the first entry, so the forest must still
  // sound.
  frames(9 * 60);
  EXPECT_TRUE(obj("Forest")->activeSelf());
  // Now about 30.1 s after the first entry but only 10 s after the second. The later entry does
  // not extend the earlier timer.
  frames(60);  // 30 s after the first entry: the first timer hides it
  EXPECT_FALSE(obj("Forest")->activeSelf());
}

TEST_F(SoundTest, CricketsWaitSevenSecondsThenRise) {
  loadScene(R"({"objects": [{"name": "Crickets", "components": [
    {"type": "AudioSource", "clip": "tick", "loop": true, "volume": 0}, {"type": "fadecrickers"}]}]})");
  frames(6 * 60);
  EXPECT_FALSE(get<fadecrickers>("Crickets")->startFade);
  EXPECT_NEAR(source("Crickets")->volume(), 0, 1e-6);
  // 8 s in total, so the fade has had about one second and must be rising by more than 0.1 a
  // second.
  frames(2 * 60);
  EXPECT_TRUE(get<fadecrickers>("Crickets")->startFade);
  EXPECT_GT(source("Crickets")->volume(), 0.1f);
  frames(10 * 60);
  // The volume ends at exactly 1, so the fade has to clamp its last step.
  EXPECT_FLOAT_EQ(source("Crickets")->volume(), 1.0f);
}

TEST_F(SoundTest, WaterMovesItsTexturesAndMaskingObjectsDrawAfterOpaqueOnes) {
  loadScene(R"({"objects": [
    {"name": "Well", "components": [{"type": "MeshRenderer"}, {"type": "WaterMovement", "waterSurface": "Well",
      "pipeWater": "Pipe"}]},
    {"name": "Pipe", "components": [{"type": "MeshRenderer"}]},
    {"name": "Mask", "components": [{"type": "MeshRenderer"}, {"type": "InvinsibleObj"}],
     "children": [{"name": "Part", "components": [{"type": "MeshRenderer"}]}]}]})");
  frames(1);
  frames(6 * 60);  // t = 6 s: p = pingpong(1.2, 1) = 0.8; pipe (frac 1.2, frac 7.8)
  Vec2 w = get<MeshRenderer>("Well")->textureOffset;
  Vec2 p = get<MeshRenderer>("Pipe")->textureOffset;
  EXPECT_NEAR(w.x, 0.04f, 2e-3);
  EXPECT_NEAR(p.x, 0.2f, 2e-3);
  // The y offset runs 7.8 turns in the time x runs 1.2, so one frame moves it 6.5 times as far and
  // its tolerance is wider.
  EXPECT_NEAR(p.y, 0.8f, 2e-2);
  EXPECT_EQ(get<MeshRenderer>("Mask")->renderQueue, 2002);
  // Only the parent carries the component, so it has to set the queue on renderers below it as
  // well.
  EXPECT_EQ(get<MeshRenderer>("Mask/Part")->renderQueue, 2002);
}
