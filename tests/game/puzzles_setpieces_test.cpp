// The set pieces on small scenes: the guillotine in each of the marker's three branches, with
// and without a melon; the alarm clock each time; the teddy in the cradle (and not while she
// is catching him); the teddy music's fades; the bumper, the sauna bar, the generator, the
// record, the clip volume and the push away from the player.
#include <string>

#include "audio/sound_effects.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "mechanisms/fadeUpDownTeddyMusic.h"
#include "mechanisms/giljotinTrigger.h"
#include "mechanisms/set_pieces.h"
#include "mechanisms/teddyInVagga.h"
#include "noise/noise_helpers.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Prepares what the set pieces need from disk, clips and the noise marker, before a scene loads.
// As the trigger methods are called directly, delays count from the call.
class SetPieceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* clip : {"thud", "cut", "ring", "music", "start", "run", "scare"})
      test::writeFile(dir + "/content/sounds/" + clip + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
    // Copies made from this prefab are found by the name TempNavObjects(Clone), which is how the
    // tests tell that a noise marker is there.
    writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject"})");
  }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // A count over all sounds. Reading it before and after a step tells whether something sounded in
  // between, without naming the clip.
  uint64_t plays() { return AudioService::of(engine.get())->playCount(); }
  // Rounds to whole frames of 1/60 s: 1.5 s is 90 frames, 0.15 s is 9.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  Collider& body(const char* path) { return *get<Collider>(path); }
  // Needs kBodies in the scene. The test without it, the one for the push, must not call this.
  EnemyAIVetla* her() { return get<EnemyAIVetla>("VetlaParent"); }
};

// Her component is disabled, so that the flags a test reads are those written by the mechanism or
// the test and not by her own behaviour. Home is where the cradle sends her. No comma follows the
// last entry.
const char* kBodies = R"(
  {"name": "VetlaParent", "tag": "vetla", "position": [10, 0, 10], "components": [{"type": "BoxCollider"},
    {"type": "EnemyAIVetla", "enabled": false}]},
  {"name": "Home", "position": [-5, 0, -5]},
  {"name": "PlayerBody", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Blade", "tag": "giljotinklinga", "position": [22, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Knocker", "tag": "bomdestroyer", "position": [24, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Stone", "position": [28, 0, 0], "components": [{"type": "BoxCollider"}]})";

// Puts `extra` before the common bodies, so a non-empty `extra` has to end in a comma.
std::string scene(const std::string& extra) {
  return std::string(R"({"objects": [)") + extra + kBodies + "]}";
}

// The volume stands at (1, 2, 3), a place nothing else uses, so a marker found there must have
// been put at the volume. The cut melon and the key start hidden, and the lever starts with the
// tag it should get back.
const char* kGuillotine = R"(
  {"name": "Melon"}, {"name": "Cut", "active": false}, {"name": "Key", "active": false},
  {"name": "Lever", "tag": "giljotinspak"},
  {"name": "Volume", "position": [1, 2, 3], "components": [{"type": "BoxCollider", "isTrigger": true},
    {"type": "AudioSource"}, {"type": "giljotinTrigger", "melon": "Melon", "deladMelon": "Cut", "Vetla": "VetlaParent",
    "spawnObject": "TempNavObjects", "ObjectLjud": "cut", "spak": "Lever", "keyShow": "Key"}]},)";

// One fall with the melon in place, followed until the lever can be used again.
TEST_F(SetPieceTest, TheFirstFallWithAMelonCutsItAndFreesTheKey) {
  loadScene(scene(kGuillotine));
  frames(1);
  auto* g = get<giljotinTrigger>("Volume");
  g->meloninPlace = true;
  g->onTriggerEnter(body("Stone"));  // only the blade counts
  EXPECT_TRUE(g->meloninPlace);
  // Given values other than the resting ones, so that the checks below can see the fall reset
  // them.
  her()->timerSearch = 3;
  her()->VetlaSearching = true;
  g->onTriggerEnter(body("Blade"));
  EXPECT_FALSE(g->meloninPlace);
  EXPECT_FALSE(obj("Melon")->activeSelf());
  EXPECT_TRUE(obj("Cut")->activeSelf());
  EXPECT_TRUE(obj("Key")->activeSelf());
  EXPECT_EQ(obj("Lever")->tag(), "Untagged");
  EXPECT_TRUE(her()->vetlaHearObject);
  EXPECT_FALSE(her()->VetlaSearching);
  EXPECT_FLOAT_EQ(her()->timerSearch, 0);
  ASSERT_TRUE(find("TempNavObjects(Clone)"));
  EXPECT_NEAR(distance(find("TempNavObjects(Clone)")->transform().position(), Vec3(1, 2, 3)), 0, 1e-4f);
  frames(1);
  EXPECT_TRUE(played("cut"));
  // The lever is due back 1.6 s after the fall. With the frame above this makes 91 frames (1.52
  // s), still too early; nine more make 100 (1.67 s), and the tag is back.
  seconds(1.5f);
  EXPECT_EQ(obj("Lever")->tag(), "Untagged");
  seconds(0.15f);
  EXPECT_EQ(obj("Lever")->tag(), "giljotinspak");
}

// Runs the fall without a melon against each state of the noise marker. The state decides how long
// the lever is out, whether a live marker is found afterwards and whether there is a sound.
TEST_F(SetPieceTest, TheGuillotineFollowsTheMarkersThreeBranches) {
  struct Case {
    const char* what;
    bool live, old;
    float rearm;          // seconds from the fall to the lever
    bool newMarker;       // a live marker afterwards
    bool soundAfterFall;  // the cut sounds (there is no melon: only the fresh branch plays it)
  };
  // A live marker costs the lever half a second more, 2.1 s against 1.6 s, the same half second
  // after which the old marker must be gone.
  const Case cases[] = {
      {"a live marker", true, false, 2.1f, true, false},
      {"only an old marker", false, true, 1.6f, false, false},
      {"no marker", false, false, 1.6f, true, true},
  };
  for (const Case& c : cases) {
    loadScene(scene(kGuillotine));
    frames(1);
    if (c.live) instantiate(loadPrefab("TempNavObjects"), {5, 0, 5}, Quat());
    // An old marker differs from a live one by its name alone, so the copy is simply renamed.
    if (c.old)
      instantiate(loadPrefab("TempNavObjects"), {5, 0, 5}, Quat())->setName("TempNavObjects(Clone)Old");
    frames(1);
    // Taken just before the fall, so that earlier sounds do not count towards it.
    uint64_t before = plays();
    get<giljotinTrigger>("Volume")->onTriggerEnter(body("Blade"));
    EXPECT_TRUE(her()->vetlaHearObject) << c.what;
    EXPECT_EQ(find("TempNavObjects(Clone)") != nullptr, c.newMarker) << c.what;
    frames(1);
    EXPECT_EQ(plays() > before, c.soundAfterFall) << c.what;
    // Stops short of the rearm time: for 2.1 s this is 120 frames and the one above, 2.02 s. The
    // 0.15 s further down then carries it past, to 130 frames or 2.17 s.
    seconds(c.rearm - 0.1f);
    EXPECT_EQ(obj("Lever")->tag(), "Untagged") << c.what;
    if (c.live) {
      EXPECT_FALSE(find("TempNavObjects(Clone)Old")) << c.what;  // gone after 0.5 s
    }
    seconds(0.15f);
    EXPECT_EQ(obj("Lever")->tag(), "giljotinspak") << c.what;
    EXPECT_TRUE(obj("Melon")->activeSelf()) << c.what;  // nothing was cut
  }
}

// Three visits in a row must all call her, and the clock must ring for the player but not for the
// stone.
TEST_F(SetPieceTest, TheClockRingsAndCallsHerEveryTime) {
  loadScene(scene(R"(
    {"name": "Clock", "components": [{"type": "AudioSource"}, {"type": "Animation", "clips": ["Klocka length 3"]},
      {"type": "klockaRinger", "klockljud": "ring"}]},
    {"name": "Volume", "position": [3, 0, 3], "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "klockaTrigger", "Vetla": "VetlaParent", "spawnObject": "TempNavObjects", "ljudHolder": "Clock"}]},)"));
  frames(1);
  auto* v = get<klockaTrigger>("Volume");
  v->onTriggerEnter(body("Stone"));
  EXPECT_FALSE(her()->vetlaHearObject);
  for (int pass = 0; pass < 3; ++pass) {
    // Her state is put back before each pass, otherwise the flags left by the first visit would
    // satisfy the later checks.
    her()->vetlaHearObject = false;
    her()->timerSearch = 2.5f;
    her()->startTimerSearch = true;
    v->onTriggerEnter(body("PlayerBody"));
    EXPECT_TRUE(her()->vetlaHearObject) << pass;
    EXPECT_FALSE(her()->startTimerSearch) << pass;
    EXPECT_FLOAT_EQ(her()->timerSearch, 2.5f) << pass;  // the clock leaves her search clock alone
    frames(1);
    EXPECT_TRUE(get<Animation>("Clock")->isPlaying("Klocka")) << pass;
    EXPECT_TRUE(find("TempNavObjects(Clone)")) << pass;
    // Far shorter than the 3 s ringing animation, so the next visit comes while the clock is still
    // going and must work all the same.
    seconds(0.6f);
  }
  EXPECT_TRUE(played("ring"));
}

// The raw string has its own delimiter J because the text holds Teddy(Clone)", and a bracket
// followed by a quote would end a plain one. The head is a child with its own renderer, there to
// show that the fade reaches the parts below the teddy too.
const char* kCradle = R"J(
  {"name": "Day", "components": [{"type": "startNewDay", "enabled": false}]},
  {"name": "Ghost", "active": false},
  {"name": "Teddy(Clone)", "tag": "teddy", "position": [0, 1, 0], "components": [{"type": "BoxCollider"},
    {"type": "MeshRenderer", "color": [0.4, 0.3, 0.2, 1]}],
    "children": [{"name": "Head", "components": [{"type": "MeshRenderer", "color": [0.4, 0.3, 0.2, 1]}]}]},
  {"name": "Cradle", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "teddyInVagga",
    "lumira": "Ghost", "gameController": "Day", "vetla": "VetlaParent", "VetlaStartPos": "Home"}]},)J";

// Laying the teddy moves her at once, but the ghost and the stored result wait for the end of the
// fade.
TEST_F(SetPieceTest, TheTeddyInTheCradleSendsHerBackAndTheGhostComes) {
  // Written before the scene loads, so the test begins with the teddy not yet laid, whatever ran
  // earlier.
  Settings::setInt(keys::teddyInPlace, 0);
  loadScene(scene(kCradle));
  frames(1);
  auto* cradle = get<teddyInVagga>("Cradle");
  EXPECT_FALSE(teddyInVagga::teddyLaid());
  cradle->onTriggerEnter(body("Stone"));
  EXPECT_FALSE(cradle->fadeDown);
  cradle->onTriggerEnter(*get<Collider>("Teddy(Clone)"));
  EXPECT_TRUE(cradle->fadeDown);
  EXPECT_EQ(obj("Teddy(Clone)")->tag(), "Untagged");
  // She stood at (10, 0, 10); this is the position of Home.
  EXPECT_NEAR(distance(obj("VetlaParent")->transform().position(), Vec3(-5, 0, -5)), 0, 1e-4f);
  EXPECT_TRUE(obj("VetlaParent")->activeSelf());
  EXPECT_TRUE(get<startNewDay>("Day")->lumiraAppeard);
  seconds(1);
  auto* look = get<MeshRenderer>("Teddy(Clone)/Head");
  // The shader is changed for the fade, as an opaque one would not show the falling alpha.
  EXPECT_EQ(look->shader, "Legacy Shaders/Transparent/VertexLit");
  EXPECT_NEAR(look->color.a, 0.7f, 0.02f);  // 0.3 a second, every part alike
  EXPECT_FALSE(obj("Ghost")->activeSelf());
  // At 0.3 a second the alpha runs out after 3.33 s. 3.2 s after the start the teddy is still
  // there with about 0.04 left, and at 3.4 s he is gone.
  seconds(2.2f);
  EXPECT_TRUE(find("Teddy(Clone)"));
  seconds(0.2f);
  EXPECT_FALSE(find("Teddy(Clone)"));
  EXPECT_TRUE(obj("Ghost")->activeSelf());
  EXPECT_FALSE(cradle->fadeDown);
  EXPECT_TRUE(teddyInVagga::teddyLaid());
}

// Being caught blocks the cradle at two points: it refuses a teddy who arrives, and it pauses a
// fade already under way.
TEST_F(SetPieceTest, WhileSheCatchesHimTheCradleWaits) {
  Settings::setInt(keys::teddyInPlace, 0);
  loadScene(scene(kCradle));
  frames(1);
  auto* cradle = get<teddyInVagga>("Cradle");
  her()->playerGetCaught = true;
  cradle->onTriggerEnter(*get<Collider>("Teddy(Clone)"));
  EXPECT_FALSE(cradle->fadeDown);
  EXPECT_EQ(obj("Teddy(Clone)")->tag(), "teddy");  // it can be laid later
  EXPECT_NEAR(distance(obj("VetlaParent")->transform().position(), Vec3(10, 0, 10)), 0, 1e-4f);
  // Caught in the middle of the fade: it holds still until she lets go.
  her()->playerGetCaught = false;
  // The same teddy is accepted now, which he could not be if the refused attempt had used him up.
  cradle->onTriggerEnter(*get<Collider>("Teddy(Clone)"));
  seconds(1);
  her()->playerGetCaught = true;
  float a = get<MeshRenderer>("Teddy(Clone)")->color.a;
  // Running on, the fade would take the alpha from about 0.7 down to 0.1 in this time, so an
  // unchanged value means it stood still.
  seconds(2);
  EXPECT_FLOAT_EQ(get<MeshRenderer>("Teddy(Clone)")->color.a, a);
  EXPECT_FALSE(teddyInVagga::teddyLaid());
}

// The volume is followed through one long run, each stage starting from where the last one ended,
// so the waits depend on one another.
TEST_F(SetPieceTest, TheTeddyMusicSwellsFadesAndResumes) {
  loadScene(scene(R"(
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true, "volume": 0},
      {"type": "fadeUpDownTeddyMusic"}]},)"));
  frames(1);
  auto* fade = get<fadeUpDownTeddyMusic>("Music");
  auto* src = get<AudioSource>("Music");
  fade->startFade = true;
  seconds(2);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->volume(), 0.4f, 0.02f);  // 0.2 a second
  // Four seconds at 0.2 would give 0.8; the volume must stop at 0.7.
  seconds(2);
  EXPECT_TRUE(fade->musicOn);
  EXPECT_FLOAT_EQ(src->volume(), 0.7f);
  // Put down: 0.1 a second down; taken again half way, it rises from there.
  fade->startFade = false;
  // Three seconds at 0.1 take it from 0.7 to 0.4. The half second of rising afterwards adds 0.1,
  // which gives 0.5.
  seconds(3);
  EXPECT_NEAR(src->volume(), 0.4f, 0.02f);
  EXPECT_FALSE(fade->musicOn);
  fade->startFade = true;
  seconds(0.5f);
  EXPECT_NEAR(src->volume(), 0.5f, 0.02f);
  // Caught: 0.05 a second down to silence, then everything is cleared.
  fade->playerCaught = true;
  // startFade is still true here, so being caught has to win over the swell. From 0.5, five
  // seconds at 0.05 leave 0.25.
  seconds(5);
  EXPECT_NEAR(src->volume(), 0.25f, 0.02f);
  EXPECT_TRUE(fade->playerCaught);
  // Silence is due 10 s after being caught. This reaches 10.2 s, and the flags must be cleared by
  // then.
  seconds(5.2f);
  EXPECT_FLOAT_EQ(src->volume(), 0);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(fade->playerCaught);
  EXPECT_FALSE(fade->startFade);
}

// Touching lets the bumper go at once by ending its kinematic state. The object itself is removed
// 30 s later, and the two waits look at 29.9 and 30.1 s.
TEST_F(SetPieceTest, TheBumperDropsWhenThePlayerTouchesIt) {
  loadScene(scene(R"(
    {"name": "Bumper", "position": [0, 2, 0], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}, {"type": "carbumberTrigger"}]},)"));
  frames(1);
  get<carbumberTrigger>("Bumper")->onTriggerEnter(body("Stone"));
  EXPECT_TRUE(get<Rigidbody>("Bumper")->isKinematic);
  get<carbumberTrigger>("Bumper")->onTriggerEnter(body("PlayerBody"));
  EXPECT_FALSE(get<Rigidbody>("Bumper")->isKinematic);
  seconds(29.9f);
  EXPECT_TRUE(find("Bumper"));
  seconds(0.2f);
  EXPECT_FALSE(find("Bumper"));
}

// The trigger sits on a child of the bar but acts on the parent: it frees the parent's body,
// clears its tag and in the end removes it, child included.
TEST_F(SetPieceTest, TheSaunaBarIsKnockedOffOnce) {
  loadScene(scene(R"(
    {"name": "Bar", "tag": "bastubomNere", "position": [0, 2, 0], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}],
      "children": [{"name": "Knock", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "AudioSource"},
        {"type": "bomDestroyTrigger", "taBortPlanka": "thud", "vetla": "VetlaParent"}]}]},)"));
  frames(1);
  // Set by hand to stand for a lowered bar, so that the knock has something to clear.
  her()->bastuBomNere = true;
  auto* knock = get<bomDestroyTrigger>("Bar/Knock");
  knock->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(get<Rigidbody>("Bar")->isKinematic);
  knock->onTriggerEnter(body("Knocker"));
  EXPECT_FALSE(get<Rigidbody>("Bar")->isKinematic);
  EXPECT_EQ(obj("Bar")->tag(), "Untagged");
  EXPECT_FALSE(her()->bastuBomNere);
  EXPECT_TRUE(knock->soundPlaying);
  uint64_t n = plays();
  knock->onTriggerEnter(body("Knocker"));  // the sound once
  frames(1);
  // Leaves room for one play, in case the first knock is counted only when the frame runs. Two
  // would mean that the second knock sounded as well.
  EXPECT_LE(plays(), n + 1);
  seconds(10.1f);
  EXPECT_FALSE(find("Bar"));
}

TEST_F(SetPieceTest, TheGeneratorStartsThenRuns) {
  // The methods are reached through animation events: startGen at time 0 of the generator's clip,
  // SkivLjud 0.2 s into the record's.
  loadScene(scene(R"(
    {"name": "Gen", "components": [{"type": "AudioSource", "loop": true}, {"type": "generatorSound",
      "generatorStart": "start", "generatorRun": "run"},
      {"type": "Animation", "clips": ["generatorStarta length 2"], "events": ["generatorStarta 0 startGen"]}]},
    {"name": "Record", "components": [{"type": "AudioSource"}, {"type": "playSkiva", "scarySound": "scare"},
      {"type": "Animation", "clips": ["skivaSnurrar length 4"], "events": ["skivaSnurrar 0.2 SkivLjud"]}]},
    {"name": "Near", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "playClipTrigger", "target": "Record", "clip": "skivaSnurrar"}]},)"));
  frames(1);
  get<Animation>("Gen")->play("generatorStarta");
  frames(2);
  EXPECT_TRUE(played("start"));
  // The start sound has been heard, yet the looping source itself is still silent. It begins with
  // the run clip, and by 2.1 s it must be playing.
  EXPECT_FALSE(get<AudioSource>("Gen")->isPlaying());
  seconds(2.1f);
  EXPECT_TRUE(get<AudioSource>("Gen")->isPlaying());
  EXPECT_EQ(get<AudioSource>("Gen")->clip, "run");
  // The record: near it once, it turns and the scare plays; a second visit does nothing.
  get<playClipTrigger>("Near")->onTriggerEnter(body("Stone"));
  EXPECT_FALSE(get<Animation>("Record")->isPlaying("skivaSnurrar"));
  get<playClipTrigger>("Near")->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(get<Animation>("Record")->isPlaying("skivaSnurrar"));
  // Long enough to pass the event at 0.2 s that plays the scare.
  seconds(0.4f);
  EXPECT_TRUE(played("scare"));
  // 4.4 s after the first visit the 4 s clip has run out, so a turning record after the second
  // visit could only mean a restart.
  seconds(4);
  get<playClipTrigger>("Near")->onTriggerEnter(body("PlayerBody"));
  EXPECT_FALSE(get<Animation>("Record")->isPlaying("skivaSnurrar"));
}

// Uses its own scene, not scene(), because the common bodies include a second object tagged Player
// at x 20, on the other side of the body.
TEST_F(SetPieceTest, ANewBodyIsPushedAwayFromThePlayer) {
  loadScene(R"({"objects": [
    {"name": "Player", "tag": "Player", "position": [0, 0, 0]},
    {"name": "Limp", "position": [2, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false, "mass": 10},
      {"type": "BoxCollider"}, {"type": "adForceToBody"}]}]})");
  // Gravity is off, so the velocity comes from the push. With the player at the origin and the
  // body at (2, 0, 0), away means +x, with nothing on y or z.
  frames(3);
  Vec3 v = get<Rigidbody>("Limp")->velocity();
  EXPECT_GT(v.x, 1.0f);  // away, along the line from the player
  EXPECT_NEAR(v.y, 0, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
}

}  // namespace
