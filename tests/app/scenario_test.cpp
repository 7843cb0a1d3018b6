// The scenario runner's table and its one argument parser: built-in and added steps and
// conditions parse and run the same way.
#include "app/scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace vetla;

namespace {

// Tests the runner from two sides: the word-parsing functions are called directly, and whole
// scenario texts are run from a temporary directory with their exit code checked. Two steps and a
// condition are registered during static initialisation, before any test starts. Their callbacks
// work on gRan and gFrames, which show afterwards what ran and in what order. Both are file-wide,
// so the fixture resets them before each test, and a test that needs a clean start for a second
// run must reset them itself.
std::vector<std::string> gRan;  // what the step added below did, in order

[[maybe_unused]] const bool noteStep = registerScenarioStep(
    "note", {[](const std::vector<std::string>& a) -> std::string {
               // The size test comes first so that a[0] exists. The run callback below indexes and
               // converts a[0] without looking again, so it depends on this check. An empty string
               // means the words are accepted.
               return a.size() == 1 ? checkScenarioNumbers(a, 0, 1, "note") : "expected: note <n>";
             },
             [](ScenarioContext&, const std::vector<std::string>& a) {
               gRan.push_back(formatScenarioNumber(scenarioNumber(a[0])));
               return std::string();
             }});

// frame-at-least <n>: true once that many frames ran since the scenario began.
int gFrames = 0;
[[maybe_unused]] const bool framesCondition = registerScenarioCondition(
    "frame-at-least",
    {[](const std::vector<std::string>& a) -> std::string {
       double n;
       // The parsed value is dropped: this callback only decides whether the word is a number, and
       // the run callback converts it again.
       return a.size() == 1 && parseScenarioNumber(a[0], n) ? "" : "expected: frame-at-least <n>";
     },
     [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
       (void)ctx;
       // Set whether or not the condition holds, because the runner quotes it in the failure
       // message ("actual 1").
       actual = std::to_string(gFrames);
       return gFrames >= scenarioNumber(a[0]);
     }});
[[maybe_unused]] const bool countFrames =
    registerScenarioStep("tick", {nullptr, [](ScenarioContext& ctx, const std::vector<std::string>&) {
                                    ctx.frame();
                                    // Only tick counts. Frames the runner spends waiting in
                                    // `until` leave gFrames alone.
                                    ++gFrames;
                                    return std::string();
                                  }});

class ScenarioRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::makeTempDir();
    gRan.clear();
    gFrames = 0;
  }
  void TearDown() override { test::removeTree(dir); }
  // Returns the runner's exit code, 0 for a passed scenario and 1 for a failed or malformed one.
  // Each call overwrites the script, so one test can run several.
  int run(const std::string& text) {
    test::writeFile(dir + "/s.scn", text);
    test::writeFile(dir + "/scene.json", R"({"objects": [{"name": "Lamp", "tag": "light"}]})");
    ScenarioOptions o;
    o.contentDir = dir + "/content";
    o.dataDir = dir + "/data";
    return runScenario(dir + "/s.scn", o);
  }
  std::string dir;
};

}  // namespace

TEST(ScenarioWords, NumbersOperatorsAndPathsReadOneWayForEveryStep) {
  struct NumberCase {
    const char* word;
    bool ok;
    double value;
  } numbers[] = {{"3", true, 3},    {"-0.25", true, -0.25}, {"1e3", true, 1000}, {"", false, 0},
                 {"inf", false, 0}, {"nan", false, 0},      {"3m", false, 0},    {"0x1", false, 0},
                 {"1,2", false, 0}, {" 1", false, 0}};
  for (auto& c : numbers) {
    // A sentinel that no row of the table uses, so a write by a refused parse shows up.
    double v = -7;
    EXPECT_EQ(parseScenarioNumber(c.word, v), c.ok) << c.word;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.word;
    } else {
      EXPECT_EQ(v, -7) << "a refused word leaves the number alone: " << c.word;
    }
  }
  EXPECT_EQ(parseScenarioOp("<="), ScenarioOp::Le);
  EXPECT_EQ(parseScenarioOp("=<"), std::nullopt);
  EXPECT_EQ(parseScenarioOp("="), std::nullopt);
  // Within 1e-4 for every comparison.
  EXPECT_TRUE(scenarioCompare(1.00005, ScenarioOp::Eq, 1));
  // 1.00005 is 0.00005 from 1, inside the tolerance, so it counts as equal and not as greater;
  // 1.0002 is 0.0002 away and does count as greater.
  EXPECT_FALSE(scenarioCompare(1.00005, ScenarioOp::Gt, 1));
  EXPECT_TRUE(scenarioCompare(1.0002, ScenarioOp::Gt, 1));
  EXPECT_FALSE(scenarioCompare(0.99995, ScenarioOp::Lt, 1));
  // The check starts at index 1, so the "a" at index 0 is not reported although it is no number
  // either.
  EXPECT_EQ(checkScenarioNumbers({"a", "1", "x", "2"}, 1, 4, "teleport"),
            "teleport expects numbers, found \"x\"");
  EXPECT_EQ(checkScenarioNumbers({"a", "1", "2"}, 1, 3, "teleport"), "");

  ScenarioTarget t;
  std::string error;
  ASSERT_TRUE(parseScenarioTarget("House/Bed:OverlayImage.alpha", t, true, error)) << error;
  EXPECT_EQ(t.object, "House/Bed");
  EXPECT_EQ(t.behaviour, "OverlayImage");
  EXPECT_EQ(t.member, "alpha");
  // The target is reused on purpose: the behaviour left by the previous parse must be cleared.
  ASSERT_TRUE(parseScenarioTarget("House/Bed.position", t, false, error));
  EXPECT_EQ(t.object, "House/Bed");
  EXPECT_TRUE(t.behaviour.empty());
  // The same text parsed a moment ago; with the flag true, a target without a behaviour is
  // refused.
  EXPECT_FALSE(parseScenarioTarget("House/Bed.position", t, true, error));
  EXPECT_FALSE(parseScenarioTarget("Bed:NoSuchType.x", t, false, error));
  EXPECT_EQ(error, "unknown behaviour type \"NoSuchType\"");
  EXPECT_FALSE(parseScenarioTarget("Bed.colour", t, false, error));
}

TEST_F(ScenarioRunner, AddedStepsAndConditionsRunInOrderWithTheBuiltInOnes) {
  EXPECT_EQ(run("scene scene.json\nnote 1\ntick\ntick\nexpect frame-at-least 2\nexpect !frame-at-least 3\n"
                "until exists Lamp within 0.5\nexpect tag Lamp == light\nnote 2.5\n"),
            0);
  EXPECT_EQ(gRan, (std::vector<std::string>{"1", "2.5"}));
  // An added condition fails like a built-in one, under `until` too.
  gRan.clear();
  gFrames = 0;
  testing::internal::CaptureStderr();
  // One tick leaves gFrames at 1, and waiting does not raise it, so the limit of 2 is never met
  // and the 0.1 s run out.
  EXPECT_EQ(run("scene scene.json\ntick\nuntil frame-at-least 2 within 0.1\nnote 1\n"), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("s.scn:3: expected frame-at-least 2 within 0.1 s, actual 1"), std::string::npos) << err;
  EXPECT_TRUE(gRan.empty());  // the run stops at the first failure
}

TEST_F(ScenarioRunner, AMalformedAddedStepStopsTheFileBeforeAnythingRuns) {
  EXPECT_EQ(run("note 1\nwait 0.1\nnote x\n"), 1);
  EXPECT_TRUE(gRan.empty());  // read in full first
  // With no argument the size test fails before a[0] is touched.
  EXPECT_EQ(run("note 1\nexpect frame-at-least\n"), 1);
  EXPECT_TRUE(gRan.empty());
  EXPECT_EQ(run("note 1\nwait inf\n"), 1);  // not a number: it would never end
  EXPECT_TRUE(gRan.empty());
}
