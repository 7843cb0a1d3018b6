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

// One reading of her flags names her state for her log and for the view. The names are those of
// her state table: "capturing" while `playerGetCaught` holds, "searching" only while she stands
// still for the search (`startTimerSearch` and `VetlaSearching`).
TEST(HerStateName, NamedFromHerFlags) {
  struct Case {
    void (*set)(EnemyAIVetla&);
    const char* name;
  } cases[] = {
      {[](EnemyAIVetla&) {}, "patrolling"},
      {[](EnemyAIVetla& a) { a.waypointStop = true; }, "waiting at a point"},
      {[](EnemyAIVetla& a) { a.vetlaHearObject = true; }, "investigating"},
      // The search countdown alone (the cell door's call) keeps her walking: not a search.
      {[](EnemyAIVetla& a) { a.vetlaHearObject = a.startTimerSearch = true; }, "investigating"},
      {[](EnemyAIVetla& a) { a.startTimerSearch = a.VetlaSearching = true; }, "searching"},
      {[](EnemyAIVetla& a) { a.droppingBeartrap = true; }, "laying a trap"},
      {[](EnemyAIVetla& a) { a.vetlaSeeLockedDoor = a.startTimerSearch = a.VetlaSearching = true; },
       "at a door"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.startTimerSearch = true; }, "chasing"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.seePlayerTimer = true; }, "lost sight"},
      {[](EnemyAIVetla& a) {
         a.vetlaIsFollow = a.playerHidingInCar = true;
         a.distanceWaypoint = 3;
       },
       "checking a hiding place"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.vetlaLookUnderBed = true; }, "looking under a bed"},
      {[](EnemyAIVetla& a) { a.vetlaIsFollow = a.playerGetCaught = a.attackingPlayer = true; }, "capturing"},
      {[](EnemyAIVetla& a) { a.playerGetCaught = a.hitByGun = true; }, "defeated"},
  };
  for (const Case& c : cases) {
    EnemyAIVetla ai;
    c.set(ai);
    EXPECT_STREQ(ai.stateName(), c.name);
  }
}

// The view's line starts with her state as she names it, whatever the flags.
TEST_F(DebugViewTest, ItsLineNamesHerStateAsHerLogDoes) {
  loadScene(kScene);
  Rendering::setDebugView(true);
  auto* ai = get<EnemyAIVetla>("Vetla");
  ASSERT_NE(ai, nullptr);
  void (*flags[])(EnemyAIVetla&) = {
      [](EnemyAIVetla& a) { a.playerGetCaught = a.attackingPlayer = true; },
      [](EnemyAIVetla& a) { a.vetlaHearObject = a.startTimerSearch = true; },
      [](EnemyAIVetla& a) { a.startTimerSearch = a.VetlaSearching = true; },
  };
  for (auto set : flags) {
    ai->playerGetCaught = ai->attackingPlayer = ai->vetlaHearObject = false;
    ai->startTimerSearch = ai->VetlaSearching = false;
    set(*ai);
    frames(1);
    std::string line;
    UiService* ui = UiService::of(engine.get());
    for (const GuiDraw& d : ui->guiDraws())
      if (d.kind == GuiDraw::Text) line = std::string(ui->arena(d.textAt, d.textLen));
    EXPECT_EQ(line.rfind(std::string("Vetla: ") + ai->stateName() + " |", 0), 0u) << line;
  }
  Rendering::setDebugView(false);
}
