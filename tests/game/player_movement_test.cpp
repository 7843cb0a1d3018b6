// The player's body: movement table, falls, crouching, look, sensitivity, the floor probe and
// the crawl volumes, on small scenes with a real capsule on a floor.
#include <cmath>

#include "audio/background_sound.h"
#include "daycycle/TextInactivate.h"
#include "daycycle/fall_helpers.h"
#include "daycycle/playerCaught.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "platform/animation.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "player/crawl_volumes.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"
#include "player/player_crawl.h"
#include "player/sensitivity.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Counts the deadly-fall sequences started on the player body.
class caughtProbe : public playerCaught {
 public:
  int falls = 0;
  // Replaces the base class's sequence with one that only counts. The co_return makes the body a
  // coroutine that ends at once, so nothing of the real death sequence plays during a test.
  Sequence fallingDead() override {
    ++falls;
    co_return;
  }
  static void reflect(Fields<caughtProbe>& f) { f.field("falls", &caughtProbe::falls); }
};
VETLA_REGISTER(caughtProbe);

const char* kHeadBobClips =
    R"({"type": "Animation", "clips": ["HeadBobAnimation loop length 1", "HeadBobAnimation2 loop length 1",
        "HeadBobAnimation3 loop length 1", "playerHurt length 1"]})";

// The player rig: capsule and controller on the root, the head with the camera (footsteps,
// head-bob clips, look), the feet probe; her, the sound bank and the falling wind beside it.
std::string playerScene(const std::string& extra, const std::string& fps = "", float y = 1.5f,
                        const std::string& floorTag = "golv") {
  // The extra objects follow the player in the object list, while the fps text goes inside the
  // controller's own JSON object. Either needs a leading comma when not empty. The capsule is 2.76
  // high, so its half is 1.38: a start height of 1.45 leaves the feet 0.07 above the floor's top
  // at y 0, and the first steps settle them.
  return std::string(R"({"objects": [
    {"name": "Floor", "tag": ")") +
         floorTag +
         R"(", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"name": "SoundHolder", "components": [{"type": "soundEffects", "hukaSig": "tick", "stand": "tock",
      "landSound": "thud", "landBRSound": "thud"}]},
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla"}]},
    {"name": "Wind", "components": [{"type": "AudioSource", "volume": 0}, {"type": "playerFallingSound", "fallWindSound": "tick"}]},
    {"name": "Player", "tag": "Player", "position": [0, )" +
         std::to_string(y) + R"(, 0], "components": [
      {"type": "CharacterController", "height": 2.76, "radius": 0.4, "stepOffset": 0.3},
      {"type": "FPSControllerNEW", "footstepScriptHolder": "Player/Head/Main Camera",
       "headBobAnimHolder": "Player/Head/Main Camera", "soundHolder": "SoundHolder", "vetla": "Vetla",
       "Player": "Player", "checkGround": "Player/Feet", "FallsoundHolder": "Wind")" +
         fps + R"(},
      {"type": "caughtProbe"}],
     "children": [
      {"name": "Head", "position": [0, 0.786, 0], "children": [{"name": "Main Camera", "components": [)" +
         kHeadBobClips + R"(, {"type": "AudioSource"},
        {"type": "Footsteps", "headBob": "Player/Head/Main Camera", "footstepConcrete": ["step1"],
         "footstepGrus": ["grus1"]}]}]},
      {"name": "Feet", "position": [0, -1.3, 0]}]})" +
         extra + "]}";
}

class PlayerTest : public EngineTest {
 protected:
  // The sounds the scenes name are written before any scene is loaded. All share one short tone,
  // since the tests ask only which name was played.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : {"tick", "tock", "thud", "step1", "grus1"})
      test::writeFile(dir + "/content/sounds/" + n + ".sfx",
                      "length 0.3\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    saveSensitivityData::forget();  // the value outlives engines, as it outlives scenes
  }
  // The value stays on the axis until it is set again or released, so a loop over cases has to set
  // both axes each time.
  void hold(const char* axis, float v) { engine->input().holdAxis(InputState::axisIndex(axis), v); }
  void steps(int n) { frames(n, 0.02f); }  // one physics step a frame
  FPSControllerNEW* fps() { return get<FPSControllerNEW>("Player"); }
  CharacterController* capsule() { return get<CharacterController>("Player"); }
  Animation* headBob() { return get<Animation>("Player/Head/Main Camera"); }
  Footsteps* footsteps() { return get<Footsteps>("Player/Head/Main Camera"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // The capsule's lowest point in world space. It counts the centre offset as well as the height,
  // so it stays right when crouching changes the capsule's shape. At 1.45 with no offset it gives
  // 1.45 - 1.38 = 0.07.
  float feet() {
    CharacterController* c = capsule();
    return c->transform().position().y + c->center.y - c->height * 0.5f;
  }
  // Fingers begin on a screen point in one frame and all end there in the next.
  void tap(Vec2 p, int fingers = 1) {
    // Begin and end go into separate frames so that the press is seen before the release. Finger
    // ids start at 1, and with two fingers both ends arrive in the same frame.
    auto* in = InputService::of(engine.get());
    for (int f = 1; f <= fingers; ++f) in->scriptTouch(f, p, TouchPhase::Began);
    frames(1);
    for (int f = 1; f <= fingers; ++f) in->scriptTouch(f, p, TouchPhase::Ended);
    frames(1);
  }
};

}  // namespace

TEST(MoveSpeedTable, DominantAxisPicksTheFactorAndTheHeadBobSpeed) {
  // The stronger axis sets the factor, its size times that direction's speed: 0.6 sideways against
  // 0.2 forward gives 0.6 x 3 = 1.8. Equal strengths, or an axis at 1.5, leave the speed unscaled.
  // A backward push of 0.2 still uses forward's 4 and gives 0.8, while 0.3 uses backward's 2 and
  // gives 0.6.
  struct Case {
    float h, v;
    bool crouched, scaled;
    // Forward pushes change the bob at 0.8 and 0.4, so the rows sit on both sides of each limit.
    // Crouching pins the bob to 0.6 but leaves the factor alone.
    float factor, bob;
  } cases[] = {
      {0, 1, false, true, 4, 1.0f},
      {0, 0.8f, false, true, 3.2f, 1.0f},
      {0, 0.79f, false, true, 3.16f, 0.7f},
      {0, 0.4f, false, true, 1.6f, 0.7f},
      {0, 0.39f, false, true, 1.56f, 0.6f},
      {0.1f, -0.2f, false, true, 0.8f, 0.6f},  // small back: forward's factor
      {0, -0.3f, false, true, 0.6f, 0.6f},
      {0, -1, false, true, 2, 0.6f},
      {0, 1.5f, false, false, 1, 0},
      {0, -1.5f, false, false, 1, 0},
      {0.6f, 0.2f, false, true, 1.8f, 0.7f},
      {-1, 0.5f, false, true, 3, 0.7f},
      {0.5f, 0.5f, false, false, 1, 0},
      {-0.7f, 0.7f, false, false, 1, 0},
      {0, 0, false, false, 1, 0},
      {0, 1, true, true, 4, 0.6f},
      {0.6f, 0.2f, true, true, 1.8f, 0.6f},
  };
  for (const Case& c : cases) {
    MoveSpeed s = moveSpeedFor(c.h, c.v, c.crouched, 4, 2, 3);
    EXPECT_EQ(s.scaled, c.scaled) << c.h << ", " << c.v;
    // For unscaled rows the factor and bob in the table are fillers and are not compared.
    if (!c.scaled) continue;
    EXPECT_NEAR(s.factor, c.factor, 1e-5) << c.h << ", " << c.v;
    EXPECT_FLOAT_EQ(s.headBob, c.bob) << c.h << ", " << c.v << " crouched " << c.crouched;
  }
}

TEST_F(PlayerTest, TheStickMovesTheCapsuleAtTheTableSpeedAndSetsTheHeadBobSpeed) {
  struct Case {
    float h, v;
    bool crouched;
    float speed;  // world units a second over the floor
    float bob;    // 5 = left alone
    Vec3 dir;
  } cases[] = {
      {0, 1, false, 4, 1.0f, {0, 0, 1}},
      {0, 0.5f, false, 2, 0.7f, {0, 0, 1}},
      {0, -0.5f, false, 1, 0.6f, {0, 0, -1}},
      {0.6f, 0.2f, false, 1.8f, 0.7f, {0.94868f, 0, 0.31623f}},
      {0.5f, 0.5f, false, 1, 5, {0.70711f, 0, 0.70711f}},  // exactly diagonal: unit speed
      {0, 0, false, 0, 5, {}},
      {0, 1, true, 4, 0.6f, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The three speeds differ (4, 2, 3), so a measured speed shows which of them was used.
    loadScene(playerScene("", R"(, "forwardSpeed": 4, "backwardSpeed": 2, "sidestepSpeed": 3)", 1.45f));
    steps(10);
    ASSERT_TRUE(capsule()->isGrounded());
    // 5 is a speed the table never gives, so finding it still there afterwards proves the
    // controller did not touch the clip.
    headBob()->setSpeed("HeadBobAnimation", 5);
    // Only the flag is set, not the button's lower speeds, which is why the crouched row still
    // moves at 4 while its bob drops to 0.6.
    fps()->playerCrouch = c.crouched;
    hold("Horizontal", c.h);
    hold("Vertical", c.v);
    // A few steps run before the start point is taken, so the measurement covers steady movement
    // only.
    steps(5);
    Vec3 from = capsule()->transform().position();
    // 25 steps of 0.02 s make the half second by which the distance is divided below. Height is
    // dropped so that settling on the floor does not count as movement.
    steps(25);
    Vec3 d = capsule()->transform().position() - from;
    d.y = 0;
    EXPECT_NEAR(d.length() / 0.5f, c.speed, 0.05f) << c.h << ", " << c.v;
    // Without movement there is no direction to normalise and compare.
    if (c.speed > 0) {
      EXPECT_NEAR(distance(d.normalized(), c.dir), 0, 0.02f) << c.h << ", " << c.v;
    }
    EXPECT_FLOAT_EQ(headBob()->speed("HeadBobAnimation"), c.bob) << c.h << ", " << c.v;
    EXPECT_EQ(footsteps()->isWalking, c.speed > 0);
    EXPECT_TRUE(fps()->PlayerIsGrounded);
  }
}

TEST_F(PlayerTest, AKeyDiagonalIsAFullPushWhileAStickAt45DegreesKeepsTheTableRule) {
  // A stick of 200 x 200 pixels centred at (200, 200); full deflection 0.1 x 720 = 72 pixels.
  const char* stick = R"(,
    {"name": "joystick", "position": [0, 0, 1], "scale": [0, 0, 1], "components": [
      {"type": "OverlayImage", "pixelInsetPosition": [100, 100], "pixelInsetSize": [200, 200]}]},
    {"name": "Controls", "components": [{"type": "TouchControls", "stick": "joystick", "stickRadius": 0.1}]})";
  // The same diagonal reaches the controller in three ways: as key axes, as a finger on the
  // on-screen stick, or as axis values held by the test. The last must follow the stick's rule,
  // not the keys'.
  enum Source { Keys, Stick, Held };
  const float r = 72 * 0.70710678f;  // the stick pushed fully at 45 degrees
  struct Case {
    const char* name;
    Source source;
    // Axis values for Keys and Held, but pixel offsets from the stick's centre for Stick.
    float h, v;
    bool crouched;
    float speed;  // world units a second, with the house's speeds 5, 4, 5
    float bob;    // 5 = left alone
    Vec3 dir;
  } cases[] = {
      {"W+D", Keys, 1, 1, false, 5, 1.0f, {0.70711f, 0, 0.70711f}},
      {"W+A", Keys, -1, 1, false, 5, 1.0f, {-0.70711f, 0, 0.70711f}},
      {"S+D", Keys, 1, -1, false, 4, 0.6f, {0.70711f, 0, -0.70711f}},
      {"W", Keys, 0, 1, false, 5, 1.0f, {0, 0, 1}},
      {"D", Keys, 1, 0, false, 5, 0.7f, {1, 0, 0}},
      {"W+D crouched", Keys, 1, 1, true, 1, 0.6f, {0.70711f, 0, 0.70711f}},
      {"stick at 45 degrees", Stick, r, r, false, 1, 5, {0.70711f, 0, 0.70711f}},
      {"stick straight up", Stick, 0, 72, false, 5, 1.0f, {0, 0, 1}},
      {"scripted diagonal", Held, 1, 1, false, 1, 5, {0.70711f, 0, 0.70711f}},
  };
  // The input service belongs to the engine and not to the scene, so one pointer serves all the
  // cases, and for the same reason the input has to be put back at the end of each pass.
  auto* in = InputService::of(engine.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadScene(playerScene(stick, R"(, "forwardSpeed": 5, "backwardSpeed": 4, "sidestepSpeed": 5)", 1.45f));
    steps(10);
    ASSERT_TRUE(capsule()->isGrounded());
    headBob()->setSpeed("HeadBobAnimation", 5);
    fps()->playerCrouch = c.crouched;
    if (c.crouched)
      fps()->forwardSpeed = fps()->backwardSpeed = fps()->sidestepSpeed = 1;  // as the button does
    if (c.source == Keys) in->setKeyAxes(c.h, c.v, 0, 0);
    if (c.source == Held) hold("Horizontal", c.h), hold("Vertical", c.v);
    if (c.source == Stick) {
      // The finger first lands on the centre and moves one step later, so the push is measured
      // from a touch the stick has already taken.
      in->scriptTouch(1, {200, 200}, TouchPhase::Began);
      steps(1);
      in->scriptTouch(1, {200 + c.h, 200 + c.v}, TouchPhase::Moved);
    }
    steps(5);
    // This is what separates the two full diagonals: with the same axis values of 1 and 1, keys
    // give 5 units a second and the held axes give 1.
    EXPECT_EQ(Input::movementFromKeys(), c.source == Keys);
    Vec3 from = capsule()->transform().position();
    steps(25);
    Vec3 d = capsule()->transform().position() - from;
    d.y = 0;
    EXPECT_NEAR(d.length() / 0.5f, c.speed, 0.05f);
    EXPECT_NEAR(distance(d.normalized(), c.dir), 0, 0.02f);
    EXPECT_FLOAT_EQ(headBob()->speed("HeadBobAnimation"), c.bob);
    // Keys, held axes and the finger are all let go, and one step runs so that the release is
    // taken in before the next scene loads. Otherwise the next case would start with this one's
    // push.
    in->setKeyAxes(0, 0, 0, 0);
    engine->input().releaseAxis(0);
    engine->input().releaseAxis(1);
    if (c.source == Stick) in->scriptTouch(1, {200, 200}, TouchPhase::Ended);
    steps(1);
  }
}

TEST_F(PlayerTest, TheControllerKeepsThePlayerUprightAndStartsAtTheSpawn) {
  loadScene(playerScene(R"(, {"name": "PlayerSpawn", "position": [5, 1.45, 3]})"));
  // Tilted on all three axes after loading. The controller must bring x and z back to zero and
  // keep the 30 degrees of yaw.
  obj("Player")->transform().setEulerAngles({20, 30, 10});
  steps(3);
  // The rig places the player at x 0 and z 0, so 5 and 3 can only come from the PlayerSpawn
  // object.
  Vec3 p = capsule()->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-3);
  EXPECT_NEAR(p.z, 3, 1e-3);
  Vec3 e = obj("Player")->transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, 30, 1e-3);
}

TEST_F(PlayerTest, OnlyAnAirborneTimeAboveHalfASecondIsDeadlyOnLanding) {
  struct Case {
    float timeInAir;
    bool deadly;
  } cases[] = {{0.5f, false}, {0.3f, false}, {0.52f, true}};
  for (const Case& c : cases) {
    loadScene(playerScene("", R"(, "forwardSpeed": 5, "backwardSpeed": 4, "sidestepSpeed": 5)", 1.45f));
    steps(5);
    // The fall is faked: the timer is armed and given a time while the player already stands on
    // the floor, so the next step handles it as a landing.
    fps()->fallTimerStarted = true;
    fps()->timeInAir = c.timeInAir;
    steps(1);
    // The limit is strict, so exactly 0.5 s is survived and 0.52 s is not.
    EXPECT_EQ(her()->playerFallDeath, c.deadly) << c.timeInAir;
    EXPECT_EQ(her()->playerGetCaught, c.deadly);
    EXPECT_EQ(get<caughtProbe>("Player")->falls, c.deadly ? 1 : 0);
    // A deadly landing takes the walking speeds away, which keeps the player from moving on while
    // being caught.
    EXPECT_EQ(fps()->forwardSpeed, c.deadly ? 0 : 5);
    EXPECT_EQ(fps()->sidestepSpeed, c.deadly ? 0 : 5);
    // A survived landing leaves the timer and its arming as they were.
    EXPECT_FLOAT_EQ(fps()->timeInAir, c.deadly ? 0 : c.timeInAir);
    EXPECT_EQ(fps()->fallTimerStarted, !c.deadly);
    EXPECT_EQ(played("thud"), c.deadly);
  }
}

TEST_F(PlayerTest, AFallIsTimedOnlyAfterTheFallStartVolumeArmsIt) {
  const std::string volume = R"(,
    {"name": "House", "components": [{"type": "AudioSource", "volume": 0.1}, {"type": "backgroundSound"}]},
    {"name": "Cellar", "components": [{"type": "AudioSource", "volume": 0}, {"type": "backgroundSound"}]},
    {"name": "FallStart", "position": [0, 9, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
      {"type": "stratFallTimer", "player": "Player", "Sound1": "House", "Sound2": "Cellar"}]})";
  // The volume spans y 8 to 10 and x -2 to 2. A start at y 12 over x 0 falls through it. At x 10
  // the same drop misses it and is survived however long it lasts. From y 2.6 the capsule's top is
  // at 3.98, well under it.
  struct Case {
    float x, y;  // start; the fall-start volume stands over x = 0 only
    bool deadly;
  } cases[] = {{0, 12, true}, {10, 12, false}, {0, 2.6f, false}};
  for (const Case& c : cases) {
    loadScene(playerScene(volume, "", c.y));
    // playerScene() takes only a height, so the sideways offset is applied after loading.
    obj("Player")->transform().setPosition({c.x, c.y, 0});
    bool windHeard = false;
    for (int i = 0; i < 150; ++i) {
      steps(1);
      // Latched over the whole run, because the wind is already off again once the player has
      // landed and the last frame alone would not show it.
      windHeard = windHeard || get<playerFallingSound>("Wind")->soundPlaying;
    }
    EXPECT_TRUE(capsule()->isGrounded());
    EXPECT_EQ(her()->playerFallDeath, c.deadly) << c.x << ", " << c.y;
    EXPECT_EQ(get<caughtProbe>("Player")->falls, c.deadly ? 1 : 0);
    EXPECT_EQ(windHeard, c.x == 0 && c.y > 5) << c.x << ", " << c.y;
    EXPECT_FALSE(get<playerFallingSound>("Wind")->soundPlaying);  // landed: the wind fades
    // By the end of the three seconds the house sound may still be fading or already be silent,
    // and either one shows that the volume switched the sounds.
    EXPECT_EQ(get<backgroundSound>("House")->fadeDown || get<AudioSource>("House")->volume() == 0.0f,
              c.x == 0 && c.y > 5);
  }
  // A short hop with the timer armed is survived, and the time it took stays on the clock.
  loadScene(playerScene("", "", 1.45f));
  steps(5);
  fps()->fallTimerStarted = true;
  obj("Player")->transform().setPosition({0, 2.4f, 0});
  steps(60);
  EXPECT_FALSE(her()->playerFallDeath);
  EXPECT_GT(fps()->timeInAir, 0.0f);
  EXPECT_LE(fps()->timeInAir, 0.5f);
  EXPECT_TRUE(fps()->fallTimerStarted);
}

TEST_F(PlayerTest, TheWindRisesWhileFallingAndFadesAfter) {
  loadScene(R"({"objects": [{"name": "Wind", "components": [{"type": "AudioSource", "volume": 0},
    {"type": "playerFallingSound", "fallWindSound": "tick"}]}]})");
  auto* wind = get<playerFallingSound>("Wind");
  auto* src = get<AudioSource>("Wind");
  wind->playerFalling();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, "tick");
  // 0.5 s at 2.2 a second would reach 1.1, so the exact 1.0 also checks that the volume is capped.
  frames(30);  // 0.5 s at 2.2 a second
  EXPECT_NEAR(src->volume(), 1.0f, 1e-5);
  EXPECT_FALSE(wind->fadingSound);
  wind->playerFallingNot();
  frames(15);  // 0.25 s at 2 a second
  // From full volume, 0.25 s at 2 a second takes away 0.5.
  EXPECT_NEAR(src->volume(), 0.5f, 0.02f);
}

TEST_F(PlayerTest, TheCrouchButtonTogglesOnTouchesEndingOnIt) {
  const std::string button = R"(,
    {"name": "PlayerHukarSigButton", "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [
      {"type": "OverlayImage", "texture": "stand"},
      {"type": "playerCrawl", "player": "Player", "playerHead": "Player/Head", "soundHolder": "SoundHolder",
       "standTexture": "stand", "crouchTexture": "crouch", "button": "PlayerHukarSigButton"}]})";
  loadScene(playerScene(button, R"(, "forwardSpeed": 4, "backwardSpeed": 1, "sidestepSpeed": 1)", 1.45f));
  steps(10);
  auto* crawl = get<playerCrawl>("PlayerHukarSigButton");
  auto* img = get<OverlayImage>("PlayerHukarSigButton");
  // The screen is 1280 x 720, so the button's centre is at 0.9 x 1280 = 1152 and 0.2 x 720 = 144.
  // It is 128 pixels wide and starts at x 1088, which leaves 600 clearly outside.
  const Vec2 on{1152, 144}, off{600, 144};
  // Taken while standing, as the reference for the check that crouching does not lift or sink the
  // feet.
  const float floorFeet = feet();

  tap(off);
  EXPECT_FALSE(crawl->PlayerHukarSig);
  // Two quick toggles leave the posture as it was, so the number of sounds played since here is
  // the proof that both took place.
  const uint64_t before = AudioService::of(engine.get())->playCount();
  tap(on, 2);  // two ends in one frame: crouch, then stand at once
  EXPECT_FALSE(crawl->PlayerHukarSig);
  EXPECT_FALSE(fps()->playerCrouch);
  EXPECT_EQ(fps()->forwardSpeed, 5);  // the stand-up's speeds, not the scene's
  EXPECT_EQ(fps()->backwardSpeed, 4);
  EXPECT_EQ(fps()->sidestepSpeed, 5);
  EXPECT_EQ(AudioService::of(engine.get())->playCount() - before, 2u);  // crouch and stand sounds
  EXPECT_TRUE(played("tock"));

  tap(on);
  EXPECT_TRUE(crawl->PlayerHukarSig);
  EXPECT_TRUE(fps()->playerCrouch);
  EXPECT_FLOAT_EQ(capsule()->height, 1.8f);
  EXPECT_EQ(fps()->forwardSpeed, 1);
  EXPECT_EQ(fps()->backwardSpeed, 1);
  EXPECT_EQ(fps()->sidestepSpeed, 1);
  EXPECT_NEAR(distance(obj("Player/Head")->transform().localPosition(), {0, 0.016f, 0}), 0, 1e-6);
  EXPECT_EQ(img->texture, "crouch");
  // The capsule loses 0.96 of height. If it shrank about its middle the feet would jump up by
  // 0.48, far beyond the tolerance.
  steps(5);
  EXPECT_NEAR(feet(), floorFeet, 0.03f);  // the feet stay on the floor

  auto* in = InputService::of(engine.get());
  in->scriptTouch(1, on, TouchPhase::Began);  // a touch resting on it does nothing yet
  frames(3);
  EXPECT_TRUE(crawl->PlayerHukarSig);
  in->scriptTouch(1, on, TouchPhase::Ended);
  frames(1);
  EXPECT_FALSE(crawl->PlayerHukarSig);
  EXPECT_FLOAT_EQ(capsule()->height, 2.76f);
  EXPECT_NEAR(distance(obj("Player/Head")->transform().localPosition(), {0, 0.786f, 0}), 0, 1e-6);
  EXPECT_EQ(img->texture, "stand");

  // standUp() must set the standing posture rather than toggle, so calling it a second time has to
  // change nothing.
  crawl->crouch();
  crawl->standUp();  // forced from outside, from either posture
  crawl->standUp();
  EXPECT_FALSE(crawl->PlayerHukarSig);
  EXPECT_EQ(fps()->forwardSpeed, 5);
  EXPECT_FLOAT_EQ(capsule()->height, 2.76f);
}

TEST_F(PlayerTest, SensitivityLoadsOnceFallsBackTo150AndStoresTruncatedValuesAbove10) {
  loadScene(R"({"objects": []})");
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 150);
  EXPECT_FALSE(Settings::hasKey(keys::slideData));  // the fallback is not written
  // The limit is strict: 10 itself is refused, so neither the value in memory nor the store
  // changes.
  saveSensitivityData::setSliderValue(10);
  EXPECT_FALSE(Settings::hasKey(keys::slideData));
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 150);
  // Memory keeps the fraction while the store holds an integer, so 150.9 is saved as 150.
  saveSensitivityData::setSliderValue(150.9f);
  EXPECT_EQ(Settings::getInt(keys::slideData), 150);
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 150.9f);

  // Drops the value held in memory, so the next read goes back to the store and finds 320.
  saveSensitivityData::forget();
  Settings::setInt(keys::slideData, 320);
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 320);
  Settings::setInt(keys::slideData, 90);  // loaded once: later store changes are not re-read
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 320);
}

TEST_F(PlayerTest, TheSliderStartsFromTheStoreAndWritesEveryFrameAbove10) {
  const char* scene = R"({"objects": [{"name": "Thumb", "components": [{"type": "GUIStyle"}]},
    {"name": "Options", "components": [{"type": "SensitivitySlider", "style1": "Thumb"}]}]})";
  loadScene(scene);
  auto* s = get<SensitivitySlider>("Options");
  // Nothing has been stored, so the slider takes the fallback of 150. Unlike a plain read of the
  // value, creating the slider also writes it to the store.
  EXPECT_FLOAT_EQ(s->hSliderValue, 150);
  EXPECT_EQ(Settings::getInt(keys::slideData), 150);
  frames(1);
  // 640 is half the screen width of 1280.
  EXPECT_FLOAT_EQ(get<GUIStyle>("Thumb")->fixedWidth, 0.06f * 640);
  s->hSliderValue = 10;
  frames(1);
  // A slider at 10 is not saved, so the store keeps the last accepted value.
  EXPECT_EQ(Settings::getInt(keys::slideData), 150);
  s->hSliderValue = 250.7f;
  frames(1);
  EXPECT_EQ(Settings::getInt(keys::slideData), 250);
  EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(), 250.7f);

  // The value in memory is still 250.7 here, so a slider that starts at 420 must have read the
  // store.
  Settings::setInt(keys::slideData, 420);
  loadScene(scene);
  EXPECT_FLOAT_EQ(get<SensitivitySlider>("Options")->hSliderValue, 420);
  // Odd sizes show the truncation: 1281 / 2 is 640 and 721 / 2 is 360, where real division would
  // move the rectangle by a fraction of a pixel.
  Rect r = SensitivitySlider::sliderRect(1281, 721);  // halves by integer division
  EXPECT_NEAR(r.x, 441.6f, 1e-3);
  EXPECT_NEAR(r.y, 360, 1e-3);
  EXPECT_NEAR(r.width, 388.6911f, 1e-3);
  EXPECT_NEAR(r.height, 36.8675f, 1e-3);
}

TEST_F(PlayerTest, PitchIsClampedTo80AndYawIsUnbounded) {
  loadScene(R"({"objects": [
    {"name": "Player", "children": [{"name": "Head"}]}, {"name": "Awake"},
    {"name": "Main Camera", "components": [{"type": "lookController", "player": "Player",
      "playerHead": "Player/Head", "playerActive": "Awake"}]}]})");
  auto* look = get<lookController>("Main Camera");
  // Both speeds come from the fallback sensitivity of 150: yaw takes all of it and pitch half.
  EXPECT_FLOAT_EQ(look->YawSpeed, 150);
  EXPECT_FLOAT_EQ(look->PitchSpeed, 75);
  hold("Mouse Y", 1);
  // The turn per frame is the speed times 0.02, here 75 x 0.02 = 1.5, although these frames are a
  // sixtieth of a second. Unclamped, 120 frames would reach 180 degrees.
  frames(120);  // 1.5° a frame
  EXPECT_FLOAT_EQ(look->rotationx, 80);
  // The head turns by the negative of rotationx, and Euler angles read back from 0 to 360, so 80
  // shows as 360 - 80 = 280.
  EXPECT_NEAR(obj("Player/Head")->transform().localEulerAngles().x, 280, 1e-2);
  hold("Mouse Y", -1);
  // Going from 80 to -80 takes 160 degrees, or about 107 frames, so 240 is ample to reach the
  // lower stop.
  frames(240);
  EXPECT_FLOAT_EQ(look->rotationx, -80);
  EXPECT_NEAR(obj("Player/Head")->transform().localEulerAngles().x, 80, 1e-2);

  // The object stays inactive for the rest of the test, so the yaw measured below also shows that
  // turning sideways does not depend on it.
  obj("Awake")->setActive(false);  // hidden: no pitching
  hold("Mouse Y", 1);
  frames(10);
  EXPECT_FLOAT_EQ(look->rotationx, -80);
  EXPECT_FLOAT_EQ(look->PitchSpeed, 0);

  hold("Mouse Y", 0);
  hold("Mouse X", 1);
  float turned = 0, last = obj("Player")->transform().eulerAngles().y;
  for (int i = 0; i < 300; ++i) {  // 3° a frame
    frames(1);
    float now = obj("Player")->transform().eulerAngles().y;
    // The heading read back wraps at 360, so the small signed differences are added up instead.
    // That holds while a frame turns by less than 180 degrees.
    turned += deltaAngle(last, now);
    last = now;
  }
  EXPECT_NEAR(turned, 900, 0.5f);
}

TEST_F(PlayerTest, TheGroundProbeSwitchesFloorKindOnlyOnTaggedFloors) {
  loadScene(playerScene(R"(,
    {"name": "Gravel", "tag": "grus", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]},
    {"name": "Boards", "tag": "golv", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]})",
                        "", 1.45f, "Untagged"));
  struct Stop {
    float z;
    bool gravel;
  } walk[] = {{0, false}, {10, true}, {0, true}, {20, false}, {0, false}, {10, true}};
  // The ground at z 0 is untagged and must keep the last kind, so it is visited after gravel and
  // again after boards, with a different answer each time.
  for (const Stop& s : walk) {
    // The two slabs are centred at y 0 and 1 high, so their tops are at 0.5 and the player has to
    // stand 0.5 higher there.
    obj("Player")->transform().setPosition({0, s.z == 0 ? 1.45f : 1.95f, s.z});
    steps(3);
    EXPECT_EQ(footsteps()->walkGrus, s.gravel) << s.z;
  }
}

TEST_F(PlayerTest, FootstepsFollowTheFloorKindAndTheHeadBobFollowsTheStick) {
  loadScene(playerScene(R"(, {"name": "Controls", "components": [
    {"type": "InputController", "footstepScriptHolder": "Player/Head/Main Camera"}]})",
                        "", 1.45f));
  steps(5);
  auto* f = footsteps();
  played("step1");
  f->step();
  EXPECT_FALSE(played("step1"));  // standing still: no footfall sound
  hold("Vertical", 1);
  steps(5);
  EXPECT_TRUE(headBob()->isPlaying("HeadBobAnimation"));
  // The floor kind is set by hand and step() follows at once. A frame in between would let the
  // ground probe set it again from the floor's tag.
  f->walkGrus = false;
  f->step();
  EXPECT_TRUE(played("step1"));
  f->walkGrus = true;
  f->step();
  EXPECT_TRUE(played("grus1"));

  f->day2 = true;  // the day's clip set
  f->walk();
  EXPECT_TRUE(headBob()->isPlaying("HeadBobAnimation2"));
  f->day2 = false;
  hold("Vertical", 0);
  steps(2);
  EXPECT_FALSE(headBob()->isPlaying("HeadBobAnimation"));

  // The head bob has already been stopped, so if walk() started it during the hurt clip the last
  // check would see it.
  headBob()->play("playerHurt");  // while hurt, walking leaves the clips alone
  f->walk();
  EXPECT_TRUE(headBob()->isPlaying("playerHurt"));
  EXPECT_FALSE(headBob()->isPlaying("HeadBobAnimation"));
}

TEST_F(PlayerTest, CrawlSpacesHideThePlayerFromHerAndTheButtonWhileInside) {
  loadScene(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "seePlayer": true}]},
    {"name": "Eyes"}, {"name": "Button"},
    {"name": "Text", "active": false, "components": [{"type": "TextInactivate"}]},
    {"name": "Player", "tag": "Player", "position": [0, 1.45, -20], "components": [
      {"type": "CharacterController", "height": 2.76, "radius": 0.4}]},
    {"name": "Crate", "position": [-30, 1, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider"}]},
    {"name": "Hole", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
      {"type": "crawlHoleTrigger", "vetla": "Vetla", "vetlaEyes": "Eyes", "crouchButton": "Button"}]},
    {"name": "Duct", "position": [10, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
      {"type": "crawlVentilTrumma", "vetla": "Vetla", "vetlaEyes": "Eyes", "crouchButton": "Button"}]},
    {"name": "Low", "position": [20, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
      {"type": "hideCrouchButton", "crouchButton": "Button"}]},
    {"name": "Hint", "position": [30, 1, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
      {"type": "NeedToGetOuttrigger", "needToGetOutText": "Text"}]}]})");
  frames(2);
  auto* ai = get<EnemyAIVetla>("Vetla");
  // The height is chosen by the first letter of the name: the player's capsule needs 1.45, the
  // crate 1.0. Three frames then pass so that the volumes can report entering and leaving.
  auto put = [&](const char* who, float x, float z) {
    obj(who)->transform().setPosition({x, who[0] == 'P' ? 1.45f : 1.0f, z});
    frames(3);
  };
  put("Crate", 0, 0);  // not the player: nothing happens
  EXPECT_FALSE(ai->playerInHole);
  EXPECT_TRUE(obj("Button")->activeSelf());
  // Taken out again before the player's turn, so that only one body is ever inside the volume.
  put("Crate", -30, 0);

  struct Case {
    float x;
    // hides means that she loses the player. eyes means that her eyes object is switched off as
    // well, which the duct does and the hole does not.
    bool hides, eyes;
  } cases[] = {{0, true, false}, {10, true, true}, {20, false, false}};
  for (const Case& c : cases) {
    // Leaving a volume does not give her sight back, so it is restored by hand before each case.
    ai->seePlayer = true;
    put("Player", c.x, 0);
    EXPECT_EQ(ai->playerInHole, c.hides) << c.x;
    // The third volume hides only the button, so her flags must stay untouched there.
    EXPECT_EQ(ai->playerHiding, c.hides);
    EXPECT_EQ(ai->seePlayer, !c.hides);
    EXPECT_FALSE(obj("Button")->activeSelf());
    EXPECT_EQ(obj("Eyes")->activeSelf(), !c.eyes);
    put("Player", c.x, -20);
    EXPECT_FALSE(ai->playerInHole);
    EXPECT_FALSE(ai->playerHiding);
    EXPECT_EQ(ai->seePlayer, !c.hides);  // her own sight gives it back, not the volume
    EXPECT_TRUE(obj("Button")->activeSelf());
    EXPECT_TRUE(obj("Eyes")->activeSelf());
  }

  put("Player", 30, 0);
  EXPECT_TRUE(obj("Text")->activeSelf());
  EXPECT_TRUE(get<TextInactivate>("Text")->travelDown);
  EXPECT_EQ(find("Hint"), nullptr);  // shown once: the volume is gone
}

TEST_F(PlayerTest, LegacyPadsHoldAFingerAndTheirLookRunsOnlyWhenWired) {
  loadScene(
      playerScene(R"(, {"name": "Pad", "position": [0.1, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [
    {"type": "OverlayImage"}, {"type": "TouchPad", "footstepScriptHolder": "Player/Head/Main Camera"}]})",
                  "", 1.45f));
  steps(5);
  auto* pad = get<TouchPad>("Pad");
  auto* in = InputService::of(engine.get());
  // The pad is 128 x 72 pixels about (128, 144); a finger 32 px right of the centre is x = 0.5.
  in->scriptTouch(3, {160, 144}, TouchPhase::Began);
  frames(1);
  EXPECT_TRUE(pad->isFingerDown());
  EXPECT_NEAR(pad->position().x, 0.5f, 1e-4);
  EXPECT_NEAR(pad->position().y, 0, 1e-4);
  hold("Vertical", 1);  // moving, so the physics step reports walking
  steps(3);
  EXPECT_TRUE(headBob()->isPlaying("HeadBobAnimation"));  // a held stick pad walks
  in->scriptTouch(3, {160, 144}, TouchPhase::Ended);
  frames(1);
  EXPECT_FALSE(pad->isFingerDown());
  // The stick axis is still held at 1 here, so it is the finger's release that stops the clip.
  EXPECT_FALSE(headBob()->isPlaying("HeadBobAnimation"));  // released: stopped once
  hold("Vertical", 0);

  // Wired as the movement pad, the tilt look turns the grounded player: held upright the
  // reading (0, -1, 0) gives x = 1.1 / 0.9 at 50° a second.
  fps()->moveTouchPad = pad;
  float yaw0 = obj("Player")->transform().eulerAngles().y;
  // Ten steps of 0.02 s at 50 degrees a second times 1.1 / 0.9 come to about 12.2 degrees.
  steps(10);
  EXPECT_NEAR(deltaAngle(yaw0, obj("Player")->transform().eulerAngles().y), 10 * 0.02f * 50 * 1.1f / 0.9f,
              0.05f);
  // As the rotate pad, its finger's offset turns the player instead of the tilt.
  fps()->rotateTouchPad = pad;
  in->scriptTouch(3, {160, 144}, TouchPhase::Began);
  // One frame passes before the heading is read, so the pad has already taken the finger and the
  // tilt adds nothing to the measured turn.
  frames(1, 0.02f);
  yaw0 = obj("Player")->transform().eulerAngles().y;
  steps(10);
  // The offset of 0.5 gives 0.2 s x 50 x 0.5 = 5 degrees, well apart from the 12.2 of the tilt.
  EXPECT_NEAR(deltaAngle(yaw0, obj("Player")->transform().eulerAngles().y), 10 * 0.02f * 50 * 0.5f, 0.05f);
}
