// Her eye on a small scene: her eye camera at the origin looking along +z, the player's eye
// sphere somewhere in front of it, and walls that block or do not block the sight line.
#include <cmath>

#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "player/player_crawl.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

constexpr float kEyeY = 1.5f;

// Her decision cycle is switched off: these tests read only what the eye writes.
std::string eyeScene(const std::string& extra = "") {
  return R"({"objects": [
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "Crouch", "components": [{"type": "playerCrawl", "enabled": false}]},
    {"name": "VetlaEyes", "position": [0, 1.5, 0], "components": [
      {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 28, "enabled": false},
      {"type": "EnemyEye", "myTransform": "VetlaEyes", "target": "PlayerEye", "vetla": "Vetla",
       "playerCrouch": "Crouch"}]},
    {"name": "PlayerEye", "position": [0, 1.5, 10], "scale": [0.3, 0.3, 0.3], "components": [
      {"type": "SphereCollider", "radius": 0.5, "isTrigger": true, "rayTarget": true}]})" +
         extra + "]}";
}

const char* kWall =
    R"(, {"name": "Wall", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "size": [6, 4, 0.2]}]})";
const char* kSkippedWall =
    R"(, {"name": "HerBody", "layer": 10, "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "size": [6, 4, 0.2]}]})";

class EyeTest : public EngineTest {
 protected:
  void load(const std::string& extra = "", int diff = 0) {
    Settings::setInt(keys::DiffData, diff);
    loadScene(eyeScene(extra));
  }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  EnemyEye* eye() { return get<EnemyEye>("VetlaEyes"); }
  void putPlayer(Vec3 p) {
    obj("PlayerEye")->transform().setPosition(p);
    frames(2, 0.02f);  // the move reaches the physics world at the next step
  }
  void ahead(float d) { putPlayer({0, kEyeY, d}); }
};

}  // namespace

TEST(SightRange, TableByDifficultyCrouchAndHiding) {
  struct Case {
    int diff;
    bool crouch, hiding;
    float range;
  } cases[] = {
      {2, true, true, 400},    {2, true, false, 600}, {2, false, true, 600},  {2, false, false, 800},
      {3, true, true, 400},    {3, false, true, 600}, {3, false, false, 800}, {1, true, true, 100},
      {1, true, false, 150},   {1, false, true, 150}, {1, false, false, 200}, {0, true, true, 300},
      {0, true, false, 500},   {0, false, true, 500}, {0, false, false, 700}, {7, true, true, 300},
      {-1, false, false, 700},  // unknown values read as Normal
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyEye::rangeFor(c.crouch, c.hiding, c.diff), c.range)
        << "diff " << c.diff << " crouch " << c.crouch << " hiding " << c.hiding;
}

TEST_F(EyeTest, StartInvertsTheMaskSoOnlyLayerTenIsSkipped) {
  load();
  frames(1);
  EXPECT_EQ(eye()->layerMask, ~1024);
}

// Just inside the range she sees him; just outside, a player she has not seen stays unseen.
TEST_F(EyeTest, SeenJustInsideTheRangeAndNotJustOutside) {
  struct Case {
    int diff;
    bool crouch, hiding;
    float range;
  } cases[] = {
      {1, false, false, 200}, {1, true, true, 100},  {2, false, false, 800},
      {0, true, false, 500},  {3, false, true, 600}, {0, true, true, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "diff " << c.diff << " crouch " << c.crouch << " hiding " << c.hiding);
    load("", c.diff);
    get<playerCrawl>("Crouch")->PlayerHukarSig = c.crouch;
    her()->playerHiding = c.hiding;
    const float edge = std::sqrt(c.range);
    ahead(edge + 0.3f);
    EXPECT_FALSE(her()->seePlayer);
    EXPECT_EQ(eye()->seeRange, c.range);
    ahead(edge - 0.3f);
    EXPECT_TRUE(her()->seePlayer);
  }
}

TEST_F(EyeTest, APlayerSeenKeepsBeingSeenWalkingOutOfRange) {
  load("", 1);  // about 14.1 units standing
  ahead(10);
  ASSERT_TRUE(her()->seePlayer);
  ahead(20);
  EXPECT_TRUE(her()->seePlayer);
  // Crouching shrinks the range but does not clear a sight she has.
  get<playerCrawl>("Crouch")->PlayerHukarSig = true;
  ahead(11);
  EXPECT_TRUE(her()->seePlayer);
}

TEST_F(EyeTest, AWallBreaksTheLineAndClearsTheSight) {
  load(kWall);
  her()->seePlayer = true;
  ahead(10);
  EXPECT_FALSE(her()->seePlayer);
  // Even a player far out of range is lost behind a wall.
  her()->seePlayer = true;
  ahead(27);
  EXPECT_FALSE(her()->seePlayer);
}

TEST_F(EyeTest, LayerTenContentDoesNotBlockTheLine) {
  load(kSkippedWall);
  ahead(10);
  EXPECT_TRUE(her()->seePlayer);
}

TEST_F(EyeTest, NothingHitLeavesTheFlagAsItIs) {
  // No player eye collider at all: the line meets nothing and she keeps what she had.
  load();
  obj("PlayerEye")->getComponent<SphereCollider>()->setEnabled(false);
  her()->seePlayer = true;
  ahead(10);
  EXPECT_TRUE(her()->seePlayer);
  her()->seePlayer = false;
  ahead(5);
  EXPECT_FALSE(her()->seePlayer);
}

TEST_F(EyeTest, ConeEdgesSideAboveAndBehind) {
  load();
  frames(1);
  Camera* cam = get<Camera>("VetlaEyes");
  const float halfV = 30.0f * 3.14159265f / 180.0f;
  const float halfH = std::atan(std::tan(halfV) * cam->aspect());
  const float d = 10, margin = 3.0f * 3.14159265f / 180.0f;
  struct Case {
    const char* where;
    Vec3 p;
    bool seen;
  } cases[] = {
      {"inside the side edge", {d * std::sin(halfH - margin), kEyeY, d * std::cos(halfH - margin)}, true},
      {"outside the side edge", {d * std::sin(halfH + margin), kEyeY, d * std::cos(halfH + margin)}, false},
      {"inside the top edge", {0, kEyeY + d * std::sin(halfV - margin), d * std::cos(halfV - margin)}, true},
      {"outside the top edge",
       {0, kEyeY + d * std::sin(halfV + margin), d * std::cos(halfV + margin)},
       false},
      {"behind her", {0, kEyeY, -5}, false},
  };
  for (const Case& c : cases) {
    her()->seePlayer = !c.seen;
    putPlayer(c.p);
    EXPECT_EQ(her()->seePlayer, c.seen) << c.where;
  }
}

TEST_F(EyeTest, CagedOrInAHoleHeIsNeverNewlySeenButAnOldSightStays) {
  for (bool prison : {true, false}) {
    SCOPED_TRACE(prison ? "in the prison" : "in a crawl hole");
    load();
    her()->playerInPrison = prison;
    her()->playerInHole = !prison;
    ahead(8);
    EXPECT_FALSE(her()->seePlayer);
    her()->seePlayer = true;
    ahead(7);
    EXPECT_TRUE(her()->seePlayer);
    putPlayer({0, kEyeY, -5});  // out of the cone clears it
    EXPECT_FALSE(her()->seePlayer);
  }
}

TEST_F(EyeTest, MissingWiringIsSkipped) {
  load();
  eye()->vetla = nullptr;
  ahead(8);
  eye()->vetla = obj("Vetla");
  eye()->target = nullptr;
  ahead(7);
  EXPECT_FALSE(her()->seePlayer);
}

// At arm's reach his face is below or behind her eye's picture: once he has touched her and
// stands in her close-sight volume, that volume's sight holds from one frame to the next; the
// eye judges again from the first step he is out of it.
TEST_F(EyeTest, HerCloseSightVolumeIsNotUndoneByTheEye) {
  Settings::setInt(keys::DiffData, 0);
  loadScene(R"({"objects": [
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}], "children": [
      {"name": "Close", "position": [0, 1.5, 1], "components": [
        {"type": "BoxCollider", "size": [2, 3, 2], "isTrigger": true},
        {"type": "vetlaSeePlayerTrigger", "vetla": "Vetla"}]}]},
    {"name": "VetlaEyes", "position": [0, 1.5, 0], "components": [
      {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 28, "enabled": false},
      {"type": "EnemyEye", "target": "PlayerEye", "vetla": "Vetla"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 30], "components": [
      {"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}], "children": [
      {"name": "PlayerEye", "position": [0, 0.6, 0], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": true, "rayTarget": true}]}]}]})");
  auto place = [&](Vec3 p) {
    obj("Player")->transform().setPosition(p);
    frames(3, 1.0f / 60.0f);  // some frames have no physics step: the sight must hold in them too
  };
  // Right under her eye, in the volume: untouched, the eye clears the sight.
  her()->seePlayer = true;
  place({0, 0, 0.6f});
  EXPECT_FALSE(her()->seePlayer);
  // Touched: seen, and it stays seen frame after frame.
  her()->playerNearVetla = true;
  for (int i = 0; i < 6; ++i) {
    frames(1, 1.0f / 60.0f);
    EXPECT_TRUE(her()->seePlayer) << "frame " << i;
  }
  // Out of the volume behind her: the leaving step sets it once more, then the eye clears it.
  place({0, 0, -5});
  frames(3, 1.0f / 60.0f);
  EXPECT_FALSE(her()->seePlayer);
}
