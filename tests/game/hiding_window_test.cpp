// The window jump on small scenes: the volumes that offer it; out of her sight at once, the camera move
// through the window, the ambiences crossing over, and the player put down on the other side in time.
#include "audio/background_sound.h"
#include "enemies/EnemyAIVetla.h"
#include "hiding/PlayerWindowController.h"
#include "interaction/openDoors.h"
#include "platform/animation.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The player starts at yaw 70 and away from both landing points, so the landing checks can't pass
// on a pose left over from the start. Both cameras, crouchButton and holeCollider start inactive,
// so finding one active later means the jump switched it on. The enemy component is disabled and
// serves here as the holder of seePlayer.
const char* kWindowScene = R"({"objects": [
  {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
  {"name": "Player", "tag": "Player", "position": [0, 1, 0], "rotation": [0, 70, 0]},
  {"name": "window", "tag": "window", "components": [{"type": "Animation", "clips": ["WindowOpenClose length 2"]}]},
  {"name": "camIndoor", "active": false, "components": [{"type": "Animation", "clips": ["CamInToOut length 2.1"]}]},
  {"name": "camOutdoor", "active": false, "components": [{"type": "Animation", "clips": ["CamOutToIn length 1.75"]}]},
  {"name": "PlayerOutPos", "position": [0, 0.1, -4]},
  {"name": "PlayerInPos", "position": [0, 0.1, 1]},
  {"name": "crouchButton", "active": false},
  {"name": "holeCollider", "active": false},
  {"name": "SoundOut", "components": [{"type": "AudioSource", "volume": 0.1}, {"type": "backgroundSound"}]},
  {"name": "SoundIn", "components": [{"type": "AudioSource", "volume": 0}, {"type": "backgroundSound"}]},
  {"name": "JumpWindow", "components": [{"type": "PlayerWindowController", "player": "Player", "vetla": "Vetla",
    "window": "window", "camIndoor": "camIndoor", "camOutdoor": "camOutdoor", "PlayerOutPos": "PlayerOutPos",
    "PlayerInPos": "PlayerInPos", "crouchButton": "crouchButton", "holeCollider": "holeCollider",
    "SoundOut": "SoundOut", "SoundIn": "SoundIn"}]}]})";

class WindowTest : public EngineTest {
 protected:
  // These helpers look their object up again on every call, so they need a loaded scene but keep
  // no pointer from an earlier one.
  PlayerWindowController* jump() { return get<PlayerWindowController>("JumpWindow"); }
  bool active(const char* path) { return obj(path)->activeInHierarchy(); }
  bool playing(const char* path, const char* clip) { return get<Animation>(path)->isPlaying(clip); }
  backgroundSound* ambience(const char* path) { return get<backgroundSound>(path); }
  // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.15 s gives 9 frames.
  // It returns the time asked for, not the time run.
  float seconds(float s) {
    frames(static_cast<int>(s * 60 + 0.5f));
    return s;
  }
};

}  // namespace

TEST_F(WindowTest, JumpingOutHidesThePlayerAndPutsHimDownOutsideAfterTheCameraMove) {
  loadScene(kWindowScene);
  frames(1);
  // Set first so that the check after the jump shows a real change.
  get<EnemyAIVetla>("Vetla")->seePlayer = true;
  jump()->jumpOut();
  // No frame has run since the call, so everything down to the fades must happen inside jumpOut
  // itself.
  EXPECT_FALSE(get<EnemyAIVetla>("Vetla")->seePlayer);
  EXPECT_FALSE(active("Player"));
  EXPECT_TRUE(active("camIndoor"));
  EXPECT_TRUE(active("holeCollider"));
  EXPECT_TRUE(playing("window", "WindowOpenClose"));
  EXPECT_TRUE(playing("camIndoor", "CamInToOut"));
  // The source that starts at volume 0.1 goes down and the one at 0 goes up. Only the flags are
  // checked, not the volumes they lead to.
  EXPECT_TRUE(ambience("SoundOut")->fadeDown);
  EXPECT_TRUE(ambience("SoundIn")->fadeUp);

  // 120 frames stop short of the 2.1 s camera clip; the 9 that follow reach 2.15 s, so the landing
  // has to fall between the two.
  seconds(2.0f);
  EXPECT_FALSE(active("Player"));  // still on the way
  EXPECT_TRUE(active("camIndoor"));
  seconds(0.15f);
  EXPECT_TRUE(active("Player"));
  EXPECT_NEAR(distance(obj("Player")->transform().position(), {0, 0.1f, -4}), 0, 1e-4);
  EXPECT_NEAR(obj("Player")->transform().localEulerAngles().y, 180, 1e-3);
  EXPECT_FALSE(active("camIndoor"));
  EXPECT_TRUE(active("crouchButton"));
  // holeCollider is on only during the move, so landing has to switch it off again.
  EXPECT_FALSE(active("holeCollider"));
}

TEST_F(WindowTest, JumpingInMirrorsItWithTheOtherCameraAndASoonerLanding) {
  loadScene(kWindowScene);
  frames(1);
  jump()->jumpIn();
  EXPECT_FALSE(active("Player"));
  EXPECT_TRUE(active("camOutdoor"));
  // Guards against the jump in starting the other direction's camera.
  EXPECT_FALSE(active("camIndoor"));
  EXPECT_TRUE(playing("camOutdoor", "CamOutToIn"));
  EXPECT_TRUE(ambience("SoundIn")->fadeDown);
  EXPECT_TRUE(ambience("SoundOut")->fadeUp);
  // 1.7 s is just before the end of the 1.75 s clip and the next 6 frames reach 1.8 s. A landing
  // timed for the jump out would still be pending then.
  seconds(1.7f);
  EXPECT_FALSE(active("Player"));
  seconds(0.1f);
  EXPECT_TRUE(active("Player"));
  EXPECT_NEAR(distance(obj("Player")->transform().position(), {0, 0.1f, 1}), 0, 1e-4);
  EXPECT_NEAR(obj("Player")->transform().localEulerAngles().y, 0, 1e-3);
  EXPECT_FALSE(active("camOutdoor"));
  EXPECT_FALSE(active("holeCollider"));
}

TEST_F(WindowTest, TheVolumesByTheWindowOfferTheJumpOnlyToThePlayerStandingInThem) {
  // The two volumes cover z from -1 to 1 and from -6 to -4, so the player's 0.3 radius capsule
  // never touches both at once.
  loadScene(R"({"objects": [
    {"name": "Player", "tag": "Player", "position": [0, 0, 30], "components": [
      {"type": "CharacterController", "height": 1.8, "radius": 0.3}],
     "children": [{"name": "Head", "children": [{"name": "doorRay", "components": [{"type": "openDoors"}]}]}]},
    {"name": "Cat", "position": [0, 0, 40], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
    {"name": "Inside", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
      {"type": "CanJumpOut", "player": "Player"}]},
    {"name": "Outside", "position": [0, 0, -5], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
      {"type": "CanJumpIn", "player": "Player"}]}]})");
  // As in the house, the door controller sits on the view's door ray below the body.
  auto* doors = get<openDoors>("Player/Head/doorRay");
  // Placing a body only sets its transform; the frames after it let physics notice the overlap and
  // the volumes react before a flag is read.
  auto moveTo = [&](const char* name, Vec3 p) {
    obj(name)->transform().setPosition(p);
    frames(3, 0.02f);
  };
  // The cat has a collider and a body but no Player tag. It stays in the first volume for the rest
  // of the test, so the flags must follow the player alone.
  moveTo("Cat", {0, 0, 0});
  EXPECT_FALSE(doors->canJumpOut);
  moveTo("Player", {0, 0, 0});
  EXPECT_TRUE(doors->canJumpOut);
  EXPECT_FALSE(doors->canJumpIn);
  // One move leaves the first volume and enters the second, so each must change its own flag
  // without undoing the other's.
  moveTo("Player", {0, 0, -5});
  EXPECT_FALSE(doors->canJumpOut);
  EXPECT_TRUE(doors->canJumpIn);
  moveTo("Player", {0, 0, 30});
  EXPECT_FALSE(doors->canJumpIn);
}
