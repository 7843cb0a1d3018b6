/*
 * Checks the store that keeps integer settings in a text file, mostly by closing one store and
 * opening a second on the same folder, so that values have to come back from disk. A store reads
 * its file when it is built, repairs what it can, keeps changes in memory and writes them on
 * flush. The faulty-file table and the replacement table hold the repair rules, and a
 * fork-and-kill loop checks that an interrupted write leaves a complete file. The last two tests
 * reach the same store through a running engine, which flushes it as a frame ends.
 */
#include "platform/settings.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/settings_store.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {
// Binary mode leaves "\r\n" as it is on disk, which the byte for byte comparisons need. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

// No settings file is written here, and its absence is not a fault: no warning, and 0 for each
// key. That includes slideData, whose smallest other value is 10.
TEST(SettingsStore, AFirstStartReadsEveryKeyAsZero) {
  std::string dir = test::makeTempDir();
  SettingsStore s(dir + "/data");
  for (auto key :
       {keys::DiffData, keys::fogOnExtreme, keys::fogOnOff, keys::musikOnOff, keys::twoLocksOnOff,
        keys::slideData, keys::randomNR, keys::DiffGOsceneData, keys::teddyInPlace, keys::GDPRoption})
    EXPECT_EQ(s.get(key), 0) << key;
  EXPECT_TRUE(s.loadWarning().empty());
  test::removeTree(dir);
}

TEST(SettingsStore, ValuesSurviveARestartAndOnlyChangesWrite) {
  std::string dir = test::makeTempDir();
  {
    SettingsStore s(dir);
    s.set("slideData", 150);
    s.set("DiffData", 2);
    s.set("someKey", -3);  // a key that is not the game's keeps any integer
    // A set only marks the store dirty; the values reach the file here, before the scope closes
    // this store.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    s.set("slideData", 150);  // same value: nothing to write
    EXPECT_FALSE(s.dirty());
  }
  SettingsStore again(dir);
  EXPECT_EQ(again.get("slideData"), 150);
  EXPECT_EQ(again.get("DiffData"), 2);
  EXPECT_EQ(again.get("someKey"), -3);
  EXPECT_TRUE(again.has("DiffData"));
  EXPECT_TRUE(again.loadWarning().empty());
  // get would answer 0 here, so only has can tell a key that was never stored from a stored 0.
  EXPECT_FALSE(again.has("fogOnOff"));
  // The file splits a line at the "=", so such a key would come back as a different one.
  again.set("bad=key", 1);  // a key the file could not hold is refused
  EXPECT_FALSE(again.has("bad=key"));
  test::removeTree(dir);
}

// Each text goes through a first start, the file that start leaves behind, and a second start. A
// last line without its line end is dropped even if it looks whole: the 1 in "slideData=1" could
// be the beginning of 150. Repairs can also depend on each other: DiffData 7 becomes 0, and
// fogOnExtreme then falls from 1 to 0 with it.
TEST(SettingsStore, EveryGoodLineIsReadAndAFaultyFileIsKeptAsideAndRewritten) {
  using Values = std::map<std::string, int>;
  struct Case {
    const char* name;
    std::string text;
    Values want;          // every key the store holds afterwards
    const char* warning;  // nullptr: the file is read without a fault and left as it is
  } cases[] = {
      {"Windows line ends",
       "# vetla settings 1\r\nDiffData=2\r\nfogOnOff=1\r\nslideData=300\r\n# end\r\n",
       {{"DiffData", 2}, {"fogOnOff", 1}, {"slideData", 300}},
       nullptr},
      {"blank lines and blanks round the sign",
       "# vetla settings 1\n\nDiffData = 2\n# end\n",
       {{"DiffData", 2}},
       nullptr},
      {"a key the game does not know",
       "# vetla settings 1\nsomeLaterKey=-99\n# end\n",
       {{"someLaterKey", -99}},
       nullptr},
      {"one corrupt line among good ones",
       "# vetla settings 1\nDiffData=2\nfogOnOff=1\nslideData=3x0\nmusikOnOff=1\n# end\n",
       {{"DiffData", 2}, {"fogOnOff", 1}, {"musikOnOff", 1}},
       "line 4: \"3x0\" is not an integer"},
      {"a corrupt line with Windows line ends",
       "# vetla settings 1\r\nDiffData=2\r\n\x01\x02\r\nslideData=200\r\n# end\r\n",
       {{"DiffData", 2}, {"slideData", 200}},
       "line 3: expected key=integer"},
      {"a damaged key",
       "# vetla settings 1\nsl\x01"
       "deData=150\nDiffData=1\n# end\n",
       {{"DiffData", 1}},
       "line 2: expected key=integer"},
      {"a bad line keeps the value an earlier line gave",
       "# vetla settings 1\nDiffData=2\nDiffData=two\n# end\n",
       {{"DiffData", 2}},
       "line 3: \"two\" is not an integer, DiffData left as it was"},
      {"sensitivity below the slider",
       "# vetla settings 1\nslideData=-50\n# end\n",
       {{"slideData", 10}},
       "slideData -50 is out of range, read as 10"},
      {"sensitivity above the slider",
       "# vetla settings 1\nslideData=5000\n# end\n",
       {{"slideData", 600}},
       "slideData 5000 is out of range, read as 600"},
      {"an unknown difficulty takes Extreme's fog with it",
       "# vetla settings 1\nDiffData=7\nfogOnExtreme=1\nfogOnOff=1\n# end\n",
       {{"DiffData", 0}, {"fogOnExtreme", 0}, {"fogOnOff", 1}},
       "DiffData 7 is out of range, read as 0"},
      {"a corrupt Extreme fog follows the difficulty",
       "# vetla settings 1\nDiffData=3\nfogOnExtreme=x\n# end\n",
       {{"DiffData", 3}, {"fogOnExtreme", 1}},
       "fogOnExtreme follows DiffData, read as 1"},
      {"cut off", "# vetla settings 1\nDiffData=2\nslideData=1", {{"DiffData", 2}}, "line 3: cut off"},
      {"no end marker", "# vetla settings 1\nDiffData=2\n", {{"DiffData", 2}}, "the end marker is missing"},
      {"text after the end",
       "# vetla settings 1\nDiffData=2\n# end\nfogOnOff=1\n",
       {{"DiffData", 2}, {"fogOnOff", 1}},
       "line 4: text after the end marker"},
      {"written by hand, no header",
       "DiffData=1\r\nfogOnOff=1\r\n",
       {{"DiffData", 1}, {"fogOnOff", 1}},
       "line 1: expected \"# vetla settings 1\""},
      {"garbage", "\x01\x02 not settings", {}, "line 1: cut off"},
      {"empty", "", {}, "the file is empty"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = test::makeTempDir();
    test::writeFile(dir + "/settings.txt", c.text);
    Values got;
    std::string aside;
    {
      SettingsStore s(dir);
      // Reads through the store, so these are the values after any repair.
      for (auto& [k, v] : c.want) EXPECT_EQ(s.get(k), v) << k;
      std::map<std::string, int, std::less<>> all;
      std::vector<std::string> problems;
      // Parses the file as it stands now that the store has opened it. After a fault this is
      // already the rewritten file, so got shows what reached the disk without any flush from the
      // test.
      SettingsStore::parse(readAll(dir + "/settings.txt"), all, problems);
      got.insert(all.begin(), all.end());
      if (!c.warning) {
        EXPECT_EQ(s.loadWarning(), "");
        EXPECT_EQ(readAll(dir + "/settings.txt"), c.text);  // a good file is left alone
        test::removeTree(dir);
        continue;
      }
      const std::string& w = s.loadWarning();
      EXPECT_NE(w.find(c.warning), std::string::npos) << w;
      size_t at = w.find("kept the file as ");
      ASSERT_NE(at, std::string::npos) << w;
      // "kept the file as " is 17 characters long, and the path runs from there to the end of the
      // warning.
      aside = w.substr(at + 17);
      // rfind from position 0 can only match at the start, so this tests for a prefix.
      EXPECT_EQ(aside.rfind(dir + "/settings.txt.bad-", 0), 0u) << aside;
    }
    // The faulty file is kept byte for byte, and what was read is on disk at once: the next start
    // reads the same values without a fault, and nothing good was written over with a default.
    EXPECT_EQ(readAll(aside), c.text);
    // Equality also means that no keys were added: a key missing from the faulty file stays
    // missing instead of being written as 0.
    EXPECT_EQ(got, c.want);
    SettingsStore again(dir);
    EXPECT_EQ(again.loadWarning(), "");
    for (auto& [k, v] : c.want) EXPECT_EQ(again.get(k), v) << k;
    // A later ordinary write has to carry the rescued values along, not just the key that changed.
    again.set("GDPRoption", 1);
    EXPECT_TRUE(again.flush());
    for (auto& [k, v] : c.want) EXPECT_EQ(SettingsStore(dir).get(k), v) << k;
    test::removeTree(dir);
  }
}

// replacement returns nothing when the stored value can stand, and the value to use otherwise.
// slideData 9 gives 10 and 601 gives 600, but 0 gives nothing and stays 0, outside the 10 to 600
// range. An unknown key accepts any integer.
TEST(SettingsStore, ValuesTheGameCannotUseAreReadAsItsDocumentedOnes) {
  struct Case {
    std::string_view key;
    int stored;
    int read;
  } cases[] = {
      {keys::DiffData, 3, 3},          {keys::DiffData, 4, 0},      {keys::DiffData, -1, 0},
      {keys::fogOnExtreme, 2, 0},      {keys::fogOnOff, 1, 1},      {keys::fogOnOff, -1, 0},
      {keys::musikOnOff, 2, 0},        {keys::twoLocksOnOff, 5, 0}, {keys::slideData, 0, 0},
      {keys::slideData, 9, 10},        {keys::slideData, -50, 10},  {keys::slideData, 10, 10},
      {keys::slideData, 600, 600},     {keys::slideData, 601, 600}, {keys::randomNR, 5, 5},
      {keys::randomNR, 6, 0},          {keys::randomNR, -2, 0},     {keys::DiffGOsceneData, 2, 0},
      {keys::teddyInPlace, 1, 1},      {keys::teddyInPlace, 3, 0},  {keys::GDPRoption, -1, 0},
      {"notTheGames", 123456, 123456},
  };
  for (auto& c : cases) {
    std::optional<int> r = SettingsStore::replacement(c.key, c.stored);
    EXPECT_EQ(r.value_or(c.stored), c.read) << c.key << " " << c.stored;
    // A replacement equal to the stored value would count as a fault in a good file, so there must
    // be one exactly when the two differ.
    EXPECT_EQ(r.has_value(), c.read != c.stored) << c.key << " " << c.stored;
  }
}

TEST(SettingsStore, KillingAWriterAtAnyMomentLeavesAWholeStore) {
  std::string dir = test::makeTempDir();
  {
    SettingsStore s(dir);
    s.set("a", 0);
    s.set("b", 0);
    ASSERT_TRUE(s.flush());
  }
  // The fixed seed repeats the same delays on each run, though where in a write the kill lands
  // still varies.
  std::mt19937 rng(12345);
  int last = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child writes pairs that must always agree, as fast as it can, until killed.
      SettingsStore s(dir);
      // Going on from the stored value makes the numbers grow over the rounds, which the
      // comparison with last depends on. The loop has no exit, so the child never gets back into
      // the test framework.
      for (int n = s.get("a") + 1;; ++n) {
        s.set("a", n);
        s.set("b", n);
        // The extra keys make the file longer, which gives the kill a better chance of landing
        // during a write.
        for (int k = 0; k < 20; ++k) s.set("pad" + std::to_string(k), n);
        s.flush();
      }
    }
    // Waits between 200 and 3199 microseconds.
    usleep(200 + rng() % 3000);
    kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before the store is opened, or two processes would be using the same
    // file.
    waitpid(pid, &status, 0);
    SettingsStore s(dir);
    ASSERT_TRUE(s.loadWarning().empty()) << "round " << round << ": " << s.loadWarning();
    EXPECT_EQ(s.get("a"), s.get("b")) << "round " << round;
    // Equal is allowed, because a kill may come before the child's first flush.
    EXPECT_GE(s.get("a"), last);
    last = s.get("a");
  }
  EXPECT_GT(last, 0);  // the writers did get through
  test::removeTree(dir);
}

TEST_F(EngineTest, SettingsReachTheDiskAtTheEndOfTheFrame) {
  loadScene(R"({"objects": []})");
  Settings::setInt("musikOnOff", 1);
  EXPECT_TRUE(engine->settings().dirty());
  frames(1);
  EXPECT_FALSE(engine->settings().dirty());
  // A second store on the same folder reads the file, not the engine's memory.
  EXPECT_EQ(SettingsStore(dir + "/data").get("musikOnOff"), 1);
}

TEST(SettingsStore, AnEngineStartingOnAFaultyFileKeepsTheGoodValuesAndSaysSoOnce) {
  // A file edited on Windows with one damaged line: the game starts on Hard with fog and a
  // sensitivity the look can use, not on defaults.
  std::string dir = test::makeTempDir();
  // Written before the engine is built, since the settings are read at its start. It has two
  // faults, "#!" for musikOnOff and -50 for slideData, yet the log must mention the settings file
  // in a single line.
  test::writeFile(
      dir + "/data/settings.txt",
      "# vetla settings 1\r\nDiffData=2\r\nfogOnOff=1\r\nmusikOnOff=#!\r\nslideData=-50\r\n# end\r\n");
  {
    EngineOptions o;
    o.contentDir = dir + "/content";
    o.dataDir = dir + "/data";
    o.echoLog = false;
    Engine engine(o);
    EXPECT_EQ(Settings::getInt(keys::DiffData), 2);
    EXPECT_EQ(Settings::getInt(keys::fogOnOff), 1);
    EXPECT_EQ(Settings::getInt(keys::musikOnOff), 0);
    EXPECT_EQ(Settings::getInt(keys::slideData), 10);
    int lines = 0;
    for (const std::string& l : engine.log().lines()) lines += l.find("settings file") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
  // The original line ended in "\r\n", so finding "DiffData=2" directly followed by "\n" shows
  // that the file was rewritten.
  EXPECT_NE(readAll(dir + "/data/settings.txt").find("DiffData=2\n"), std::string::npos);
  test::removeTree(dir);
}
