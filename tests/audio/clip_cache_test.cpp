// Rendered clips are kept between runs; the cache must never play something stale or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/clip_bank.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {
std::vector<std::filesystem::path> cacheFiles(const std::string& dir) {
  std::vector<std::filesystem::path> out;
  if (std::filesystem::exists(dir))
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".pcm") out.push_back(e.path());
  return out;
}
std::vector<float> samplesOf(const std::string& sounds, const std::string& cache, const char* name) {
  ClipBank bank(sounds, cache);
  int i = bank.load(name);
  return i < 0 ? std::vector<float>{} : bank.at(i).samples;
}
}  // namespace

TEST(ClipCache, ARenderedClipIsKeptAndReadBackTheSame) {
  std::string dir = test::makeTempDir();
  std::string sounds = dir + "/sounds", cache = dir + "/cache";
  test::writeFile(sounds + "/hum.sfx", "length 0.3\nrate 8000\nvoice noise\n  lowpass 500\n  gain 0.4\n");
  std::vector<float> fresh = samplesOf(sounds, "", "hum");
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(samplesOf(sounds, cache, "hum"), fresh);  // renders and writes
  ASSERT_EQ(cacheFiles(cache).size(), 1u);
  EXPECT_EQ(samplesOf(sounds, cache, "hum"), fresh);  // reads back

  // A damaged file (cut short, or flipped bytes) is ignored and made again.
  auto file = cacheFiles(cache).front();
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  EXPECT_EQ(samplesOf(sounds, cache, "hum"), fresh);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    f.put('\x7f');
  }
  EXPECT_EQ(samplesOf(sounds, cache, "hum"), fresh);

  // An edited recipe is a new clip, never the old render.
  test::writeFile(sounds + "/hum.sfx", "length 0.3\nrate 8000\nvoice sine 220\n  gain 0.4\n");
  std::vector<float> edited = samplesOf(sounds, "", "hum");
  EXPECT_NE(edited, fresh);
  EXPECT_EQ(samplesOf(sounds, cache, "hum"), edited);
  test::removeTree(dir);
}
