// The scenario reader refuses numbers no step can use, with the line and what was expected,
// before anything runs (they once reached undefined casts while running).
#include <gtest/gtest.h>

#include "app/scenario.h"

TEST(ScenarioReader, NumbersNoStepCanUseAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;  // "" when the file reads
  } cases[] = {
      {"seed 7\nwait 1.5\nframes 3\nsetting DiffData 2\n", ""},
      {"wait nan\n", "line 1: wait expects seconds"},
      {"frames 3\nwait inf\n", "line 2: wait expects seconds"},
      {"wait 1e300\n", "line 1: wait expects seconds (up to 1000000)"},
      {"frames 1e300\n", "line 1: frames expects a whole number"},
      {"seed -1\n", "line 1: seed expects a whole number from 0 to 2^53"},
      {"seed 1e30\n", "line 1: seed expects a whole number"},
      {"seed 2.5\n", "line 1: seed expects a whole number"},
      {"setting DiffData 3e9\n", "line 1: setting expects a whole number that fits an int"},
      {"until exists Player within nan\n", "line 1: within expects seconds"},
      {"move Player nan 0 0\n", "line 1: move expects three numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string got = vetla::checkScenario(c.text);
    if (!*c.error)
      EXPECT_EQ(got, "");
    else
      EXPECT_EQ(got.rfind(c.error, 0), 0u) << got;
  }
}
