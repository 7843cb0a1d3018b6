// The debug view: silent unless switched on; when on, her cone, target line and the marker
// are drawn and her state is named from her flags.
#include "enemies/EnemyAIVetla.h"
#include "enemies/debug_view.h"
#include "engine/ui/ui_service.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Her component is disabled, so her own logic does not move her or change her flags while the view
// draws. The eye is wired by its path under her, and its camera is disabled too. No field of the
// Debug object points to the clone at (-3, 0, 4).
const char* kScene = R"j({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [40, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false, "target": "Goal"}],
   "children": [{"name": "Eye", "position": [0, 2.5, 0], "components": [
     {"type": "Camera", "enabled": false}, {"type": "EnemyEye", "vetla": "Vetla"}]}]},
  {"name": "Goal", "position": [5, 0, 5]},
  {"name": "TempNavObjects(Clone)", "position": [-3, 0, 4]},
  {"name": "Debug", "components": [{"type": "VetlaDebugView", "vetla": "Vetla", "vetlaEye": "Vetla/Eye"}]}]})j";

class DebugViewTest : public EngineTest {
 protected:
  // Counts the draws of the whole UI service, so the checks for zero hold only while nothing else
  // in the scene draws GUI.
  int guiDraws() { return static_cast<int>(UiService::of(engine.get())->guiDraws().size()); }
};

}  // namespace

TEST_F(DebugViewTest, DrawsNothingUnlessSwitchedOn) {
  loadScene(kScene);
  frames(3);
  EXPECT_FALSE(Rendering::debugView());
  EXPECT_EQ(Rendering::debugLineCount(), 0);
  EXPECT_EQ(guiDraws(), 0);
  // The switch is global to rendering, not a field of the component, and takes effect in the next
  // frame.
  Rendering::setDebugView(true);
  frames(1);
  // The cone's four edges and far face, the line to her target, the marker's cross.
  EXPECT_GE(Rendering::debugLineCount(), 4 + 4 + 1 + 3);
  EXPECT_GT(guiDraws(), 0);
  Rendering::setDebugView(false);
  // One frame is enough to drop the old lines: they are drawn anew per frame, not kept.
  frames(1);
  EXPECT_EQ(Rendering::debugLineCount(), 0);
  EXPECT_EQ(guiDraws(), 0);
}

// Needs no engine, since the name is read from the flags alone. Paired flags pin the precedence:
// startTimerSearch gives "searching" beside vetlaHearObject but "chasing" beside vetlaIsFollow.
TEST(DebugViewState, NamedFromHerFlags) {
  struct Case {
    void (*set)(EnemyAIVetla&);
    const char* name;
  } cases[] = {
      {[](EnemyAIVetla&) {}, "patrolling"},
      {[](EnemyAIVetla& a) { a.vetlaHearObject = true; }, "investigating"},
      {[](EnemyAIVetla& a) { a.vetlaHearObject = a.startTimerSearch = true; }, "searching"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.startTimerSearch = true; }, "chasing"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.seePlayerTimer = true; }, "lost sight"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.vetlaLookUnderBed = true; }, "looking under a bed"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.playerGetCaught = true; }, "catching"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.hitByGun = true; }, "defeated"},
  };
  for (const Case& c : cases) {
    // A fresh object per case keeps flags from leaking into the next.
    EnemyAIVetla ai;
    c.set(ai);
    EXPECT_STREQ(VetlaDebugView::stateName(ai), c.name);
  }
}
