/*
 * Drives the file-backed integer store through temporary directories: a value goes in with set(),
 * reaches the disk with flush(), and is checked by opening another store on the same directory.
 * Damaged files, and a writer process killed at varying moments, must still leave a store that
 * opens and works. The last test goes through the engine instead, where running a frame does the
 * flushing.
 */
#include "platform/settings.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/settings_store.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(SettingsStore, AFirstStartReadsEveryKeyAsZero) {
  std::string dir = test::makeTempDir();
  SettingsStore s(dir + "/data");
  for (auto key :
       {keys::DiffData, keys::fogOnExtreme, keys::fogOnOff, keys::musikOnOff, keys::twoLocksOnOff,
        keys::slideData, keys::randomNR, keys::DiffGOsceneData, keys::teddyInPlace, keys::GDPRoption})
    EXPECT_EQ(s.get(key), 0) << key;
  // A missing file gives no warning, while a file that exists but is empty does, as the
  // damaged-file cases show.
  EXPECT_TRUE(s.loadWarning().empty());
  test::removeTree(dir);
}

TEST(SettingsStore, ValuesSurviveARestartAndOnlyChangesWrite) {
  std::string dir = test::makeTempDir();
  {
    SettingsStore s(dir);
    s.set("slideData", 150);
    s.set("DiffData", -3);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    s.set("slideData", 150);  // same value: nothing to write
    EXPECT_FALSE(s.dirty());
  }
  SettingsStore again(dir);
  EXPECT_EQ(again.get("slideData"), 150);
  EXPECT_EQ(again.get("DiffData"), -3);
  EXPECT_TRUE(again.has("DiffData"));
  // get() answers 0 for an absent key, so has() is what tells it from a stored zero.
  EXPECT_FALSE(again.has("fogOnOff"));
  again.set("bad=key", 1);  // a key the file could not hold is refused
  EXPECT_FALSE(again.has("bad=key"));
  test::removeTree(dir);
}

TEST(SettingsStore, AnUnreadableFileIsSetAsideNotLost) {
  // Loading is all or nothing: DiffData=2 is readable in two of these texts and still comes back
  // as 0. The end line is what proves a file whole, since a cut such as slideData=1 could be the
  // front of 150.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"garbage", "\x01\x02 not settings"},
      {"cut off", "# vetla settings 1\nDiffData=2\nslideData=1"},
      {"no end marker", "# vetla settings 1\nDiffData=2\n"},
      {"not a number", "# vetla settings 1\nDiffData=two\n# end\n"},
      {"empty", ""},
  };
  for (auto& c : cases) {
    std::string dir = test::makeTempDir();
    test::writeFile(dir + "/settings.txt", c.text);
    SettingsStore s(dir);
    EXPECT_EQ(s.get("DiffData"), 0) << c.name;
    EXPECT_FALSE(s.loadWarning().empty()) << c.name;
    // The old file is kept beside the new store, byte for byte.
    bool kept = false;
    for (int i = 0; i < 1 && !kept; ++i) {
      std::string w = s.loadWarning();
      size_t at = w.find("kept as ");
      ASSERT_NE(at, std::string::npos);
      // The path lies between "kept as ", which is 8 characters, and the next comma, so the
      // temporary directory's name must not contain a comma.
      std::string aside = w.substr(at + 8, w.find(',', at) - at - 8);
      kept = readAll(aside) == c.text;
    }
    EXPECT_TRUE(kept) << c.name;
    s.set("DiffData", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(SettingsStore(dir).get("DiffData"), 1) << c.name;
    test::removeTree(dir);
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
  std::mt19937 rng(12345);
  int last = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child writes pairs that must always agree, as fast as it can, until killed.
      SettingsStore s(dir);
      // Counting on from the stored value makes the numbers climb across rounds, which lets the
      // parent check that nothing goes backwards.
      for (int n = s.get("a") + 1;; ++n) {
        s.set("a", n);
        s.set("b", n);
        for (int k = 0; k < 20; ++k) s.set("pad" + std::to_string(k), n);
        s.flush();
      }
    }
    usleep(200 + rng() % 3000);
    kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before the parent opens the same directory.
    waitpid(pid, &status, 0);
    SettingsStore s(dir);
    ASSERT_TRUE(s.loadWarning().empty()) << "round " << round << ": " << s.loadWarning();
    EXPECT_EQ(s.get("a"), s.get("b")) << "round " << round;
    // A kill before the round's first flush leaves the earlier value, so equal is allowed.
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
  EXPECT_EQ(SettingsStore(dir + "/data").get("musikOnOff"), 1);
}
