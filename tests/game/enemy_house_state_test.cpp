// Her state in the house as the developer reads it: the debug view's line and her log name the
// same state, from the same reading of her flags, through a real capture.
#include <gtest/gtest.h>

#include <string>

#include "daycycle/playerCaught.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_service.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {

// The repository's content folder, found from this file's place (tests/game/).
std::string houseContent() {
  std::string f = __FILE__;
  return f.substr(0, f.rfind("/tests/")) + "/content";
}

class HouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::makeTempDir();
    EngineOptions o;
    o.contentDir = houseContent();
    o.dataDir = dir + "/data";
    o.seeded = true;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    engine->loadSceneNow("Scene");
  }
  void TearDown() override {
    engine.reset();
    test::removeTree(dir);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  template <class F>
  bool framesUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) frames(1);
    return done();
  }
  // The debug view's line of text this frame, or empty.
  std::string debugLine() {
    UiService* ui = UiService::of(engine.get());
    for (const GuiDraw& d : ui->guiDraws()) {
      std::string text(ui->arena(d.textAt, d.textLen));
      if (d.kind == GuiDraw::Text && text.rfind("Vetla: ", 0) == 0) return text;
    }
    return "";
  }
  std::string dir;
  std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(HouseTest, TheDebugViewNamesHerCaptureAsHerLogDoes) {
  GameObject* her = engine->world().findPath("Rigs/VetlaParent");
  GameObject* player = engine->world().findPath("Rigs/Player");
  ASSERT_NE(her, nullptr);
  ASSERT_NE(player, nullptr);
  auto* ai = her->getComponent<EnemyAIVetla>();
  ASSERT_NE(ai, nullptr);
  ASSERT_TRUE(framesUntil([&] { return ai->enabled(); }, 25)) << "the day opening switches her on";
  Rendering::setDebugView(true);
  // He walks into her face in the ground hall.
  her->transform().setPosition({0, 0, -6});
  her->transform().setRotation(Quat::euler(0, 0, 0));
  player->transform().setPosition({0, 1.4f, -5});
  player->transform().setRotation(Quat::euler(0, 180, 0));
  ASSERT_TRUE(framesUntil([&] { return ai->playerGetCaught; }, 1));
  frames(1);
  EXPECT_STREQ(ai->stateName(), "capturing");
  EXPECT_TRUE(engine->log().containsSince("Vetla: capturing", 0));
  EXPECT_EQ(debugLine().rfind("Vetla: capturing", 0), 0u) << debugLine();
  Rendering::setDebugView(false);
}

TEST_F(HouseTest, HerAnnouncedCaptureEndsTheDayAndTheNextMorningSheIsOnHerRounds) {
  GameObject* her = engine->world().findPath("Rigs/VetlaParent");
  GameObject* player = engine->world().findPath("Rigs/Player");
  GameObject* control = engine->world().findPath("Rigs/GameController");
  ASSERT_NE(her, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(control, nullptr);
  auto* ai = her->getComponent<EnemyAIVetla>();
  auto* caught = player->getComponentInChildren<playerCaught>(true);
  auto* day = control->getComponent<startNewDay>();
  ASSERT_NE(ai, nullptr);
  ASSERT_NE(caught, nullptr);
  ASSERT_NE(day, nullptr);
  ASSERT_TRUE(framesUntil([&] { return ai->enabled(); }, 25));
  EXPECT_EQ(ai->lastCapture(), Capture::None);
  // Seen down the ground hall, chased and caught.
  her->transform().setPosition({0, 0, -6});
  her->transform().setRotation(Quat::euler(0, 0, 0));
  player->transform().setPosition({0, 1.4f, 2});
  player->transform().setRotation(Quat::euler(0, 180, 0));
  ASSERT_TRUE(framesUntil([&] { return ai->mode() == VetlaMode::Chasing; }, 5));
  ASSERT_TRUE(framesUntil([&] { return ai->mode() == VetlaMode::Capturing; }, 20));
  EXPECT_EQ(ai->lastCapture(), Capture::Grabbed);
  // The day cycle takes it up: the player's view turns to her, and the day ends.
  ASSERT_TRUE(framesUntil([&] { return caught->vetlaTakePlayer; }, 2));
  ASSERT_TRUE(framesUntil([&] { return day->daysCounter == 2.0f && ai->enabled(); }, 45));
  frames(3);
  EXPECT_EQ(ai->mode(), VetlaMode::Patrol);
  EXPECT_EQ(ai->lastCapture(), Capture::None);
  EXPECT_TRUE(player->activeInHierarchy());
}
