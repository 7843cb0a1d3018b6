// The out-of-bounds reset: a capsule that falls onto a floor tagged "resetfloor" (solid, or a
// trigger volume) is put back standing on the reset point; other floors leave it alone.
#include <string>

#include "platform/physics.h"
#include "player/playerResetFloor.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Moves its capsule by gravity every physics step, as the controller does when nothing is
// pressed.
class ResetFaller : public Behaviour {
 public:
  void fixedUpdate() override {
    if (auto* cc = gameObject().getComponent<CharacterController>()) cc->move(Physics::gravity() * 0.02f);
  }
  static void reflect(Fields<ResetFaller>&) {}
};
VETLA_REGISTER(ResetFaller);

constexpr float kHeight = 2.76f;

// A ledge at y 0 with the reset point on it (x 10); the player over a drop at x 0 with the
// lower floor 8 units down.
std::string scene(const std::string& lowerTag, bool lowerIsTrigger, const std::string& resetFields) {
  std::string lower = R"({"name": "Lower", "tag": ")" + lowerTag + R"(", "position": [0, -8.5, 0],
      "components": [{"type": "BoxCollider", "size": [6, 1, 6])" +
                      std::string(lowerIsTrigger ? R"(, "isTrigger": true)" : "") + "}]}";
  // A trigger reset floor is a volume: something solid under it catches a capsule that is not
  // reset.
  std::string catchFloor = R"({"name": "Catch", "position": [0, -10.5, 0], "components": [
      {"type": "BoxCollider", "size": [6, 1, 6]}]})";
  return R"({"objects": [
    {"name": "Ledge", "tag": "golv", "position": [10, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "ResetPos", "position": [10, 0, 0]},
    )" + lower +
         ", " + catchFloor + R"(,
    {"name": "Player", "tag": "Player", "position": [0, 2, 0], "components": [
      {"type": "CharacterController", "height": 2.76, "radius": 0.5, "stepOffset": 0.4, "skinWidth": 0.04},
      {"type": "ResetFaller"},
      {"type": "playerResetFloor")" +
         resetFields + R"(}]}]})";
}

class PlayerResetFloorTest : public EngineTest {};

TEST_F(PlayerResetFloorTest, APlayerWhoLandsOnAResetFloorStandsOnTheResetPointAgain) {
  struct Case {
    const char* what;
    std::string lowerTag;
    bool trigger;
    std::string fields;
    bool reset;
  } cases[] = {
      {"solid reset floor", "resetfloor", false, R"(, "player": "Player", "playerResetPos": "ResetPos")",
       true},
      {"reset floor as a volume", "resetfloor", true, R"(, "player": "Player", "playerResetPos": "ResetPos")",
       true},
      {"no player field: its own object", "resetfloor", false, R"(, "playerResetPos": "ResetPos")", true},
      {"an ordinary floor", "golv", false, R"(, "player": "Player", "playerResetPos": "ResetPos")", false},
      {"no reset point", "resetfloor", false, R"(, "player": "Player")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadScene(scene(c.lowerTag, c.trigger, c.fields));
    auto* cc = get<CharacterController>("Player");
    ASSERT_NE(cc, nullptr);
    frames(150, 0.02f);  // 3 s: the fall takes about 1.5 s, then a while standing
    Vec3 p = obj("Player")->transform().position();
    float feet = p.y - kHeight * 0.5f;
    if (c.reset) {
      EXPECT_NEAR(p.x, 10, 0.05f);
      EXPECT_NEAR(p.z, 0, 0.05f);
      EXPECT_NEAR(feet, 0, 0.1f);  // standing on the ledge, not sunk into it or falling again
      EXPECT_TRUE(cc->isGrounded());
    } else {
      EXPECT_NEAR(p.x, 0, 0.05f);
      EXPECT_LT(feet, -7.5f);  // still down where it fell
    }
  }
}

TEST_F(PlayerResetFloorTest, ResetPlayerPutsTheFeetOnThePointWhateverTheCapsulesCentre) {
  // A capsule whose centre is raised over its object's origin still ends with its feet there.
  loadScene(R"({"objects": [
    {"name": "Ledge", "tag": "golv", "position": [10, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "ResetPos", "position": [10, 0, 0]},
    {"name": "Player", "tag": "Player", "position": [0, 40, 0], "components": [
      {"type": "CharacterController", "center": [0, 1.38, 0], "height": 2.76, "radius": 0.5, "skinWidth": 0.04},
      {"type": "playerResetFloor", "player": "Player", "playerResetPos": "ResetPos"}]}]})");
  get<playerResetFloor>("Player")->resetPlayer();
  Vec3 p = obj("Player")->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4f);
  EXPECT_NEAR(p.y, 0.04f, 1e-4f);  // the origin at the feet, over the skin
}

}  // namespace
