// The one decoding of "DiffData": each stored number names its level, anything else is no level.
#include "platform/difficulty.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

struct Row {
  int stored;
  Difficulty level;
};
// The numbers the menu stores, and ones it never does (a hand-edited file, a scenario).
constexpr Row kRows[] = {
    {0, Difficulty::Normal},  {1, Difficulty::Easy},       {2, Difficulty::Hard},
    {3, Difficulty::Extreme}, {4, Difficulty::Unknown},    {-1, Difficulty::Unknown},
    {7, Difficulty::Unknown}, {1000, Difficulty::Unknown},
};

}  // namespace

TEST(Difficulty, EachStoredNumberDecodesToItsLevel) {
  for (const Row& r : kRows) EXPECT_EQ(difficultyFrom(r.stored), r.level) << r.stored;
}

TEST_F(EngineTest, DifficultyReadsAndWritesTheStoredNumber) {
  loadScene(R"({"objects": []})");
  for (const Row& r : kRows) {
    if (r.level == Difficulty::Unknown) continue;
    setDifficulty(r.level);
    EXPECT_EQ(Settings::getInt(keys::DiffData), r.stored);
    EXPECT_EQ(difficulty(), r.level);
  }
  // A number no menu writes reads as no level, and storing "no level" leaves the setting alone.
  Settings::setInt(keys::DiffData, 2);
  setDifficulty(Difficulty::Unknown);
  EXPECT_EQ(Settings::getInt(keys::DiffData), 2);
  Settings::setInt(keys::DiffData, 9);
  EXPECT_EQ(difficulty(), Difficulty::Unknown);
}
