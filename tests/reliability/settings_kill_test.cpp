// The settings file under kill -9: a writer process saves generation after generation and is
// killed at random points of a save, a few hundred times. After every kill the file must read
// as the last save that finished or the one under way, whole, never empty or mixed, and a start
// must ignore and clear the half-written temporary file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings_store.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

using namespace vetla;
using Values = std::map<std::string, int, std::less<>>;

namespace {

// Generation n of the settings: every key follows from n, so a file mixed from two saves shows.
// The game's keys stay within what it can use; the others vary in length from one save to the
// next, so a cut at any byte would show too.
Values generation(int n) {
  Values v;
  v["gen"] = n;
  v[std::string(keys::DiffData)] = n % 4;
  v[std::string(keys::fogOnOff)] = n % 2;
  v[std::string(keys::musikOnOff)] = (n / 2) % 2;
  v[std::string(keys::slideData)] = 10 + n % 591;
  v[std::string(keys::randomNR)] = n % 6;
  for (int k = 0; k < 24; ++k) v["pad" + std::to_string(k)] = (n * (k + 1) * 7919) % (1 << (n % 28 + 2));
  return v;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

[[noreturn]] void writer(const std::string& dir, int first, int pipeOut) {
  SettingsStore s(dir);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // never outlive the test
  for (int n = first; std::chrono::steady_clock::now() < until; ++n) {
    for (auto& [k, v] : generation(n)) s.set(k, v);
    if (!s.flush()) _exit(3);
    if (write(pipeOut, &n, sizeof n) != sizeof n) _exit(4);  // generation n is on disk
  }
  _exit(0);
}

}  // namespace

TEST(SettingsKill, EveryKillLeavesTheOldOrTheNewSettingsWhole) {
  const std::string dir = test::makeTempDir();
  const std::string file = dir + "/settings.txt", tmp = file + ".tmp";
  {
    SettingsStore s(dir);
    for (auto& [k, v] : generation(0)) s.set(k, v);
    ASSERT_TRUE(s.flush());
  }
  // How long one save takes here, so the kills spread over whole saves.
  double saveSeconds;
  {
    SettingsStore s(dir);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
      s.set("calibrate", i + 1);
      s.flush();
    }
    saveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 10;
    for (auto& [k, v] : generation(0)) s.set(k, v);
    s.set("calibrate", 0);
    ASSERT_TRUE(s.flush());
  }

  std::mt19937 rng(20270102);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0, midSave = 0, last = 0;
  for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writer(dir, last + 1, fds[1]);
    }
    close(fds[1]);
    // Once the first save is through the writer is in its loop; then a random moment of it.
    int done = last, n = 0;
    ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "kill " << kills;
    done = n;
    std::uniform_real_distribution<double> pause(0, 3 * saveSeconds);
    usleep(static_cast<useconds_t>(pause(rng) * 1e6));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) done = n;
    close(fds[0]);

    // The file itself, as it lies on disk: whole, and one generation or the next.
    SCOPED_TRACE("kill " + std::to_string(kills) + ", last finished save " + std::to_string(done));
    const std::string text = readAll(file);
    Values got;
    std::vector<std::string> problems;
    SettingsStore::parse(text, got, problems);
    ASSERT_TRUE(problems.empty()) << problems.front() << "\n" << text;
    ASSERT_TRUE(got.count("gen"));
    const int gen = got["gen"];
    ASSERT_TRUE(gen == done || gen == done + 1) << "read generation " << gen;
    got.erase("calibrate");
    ASSERT_EQ(got, generation(gen)) << "a file mixed from two saves";
    if (std::filesystem::exists(tmp)) ++midSave;

    // A start reads the same, without a warning, and clears what the cut save left.
    {
      SettingsStore start(dir);
      EXPECT_EQ(start.loadWarning(), "");
      EXPECT_EQ(start.get("gen"), gen);
      EXPECT_FALSE(std::filesystem::exists(tmp)) << "the half-written temporary file was left";
    }
    last = gen;
  }
  EXPECT_GE(kills, 50) << "too few kills in the time";
  EXPECT_GT(midSave, 0) << "no kill landed inside a save";
  EXPECT_GT(last, kills) << "the writers did get through";
  std::printf("%d kills, %d inside a save (temporary file left), %d generations; a save takes %.0f us\n",
              kills, midSave, last, saveSeconds * 1e6);
  test::removeTree(dir);
}
