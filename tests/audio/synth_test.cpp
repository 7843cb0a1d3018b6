// The recipe language and what the synthesizer makes of it.
#include "synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace vetla::synth;

namespace {
// Judges rendered sound by measurement instead of by stored samples: make turns recipe text into
// samples, and energy and brightness reduce those to single numbers that the tests compare.
// Recipes meant to fail go straight to parse, since make expects success. A parse error inside
// make is recorded but does not stop it from rendering. The WAV test skips recipes and encodes
// samples written by hand.
std::vector<float> make(const std::string& text) {
  Recipe r;
  std::string error;
  EXPECT_TRUE(parse(text, r, error)) << error;
  return render(r);
}
// Sums over from up to but not including to, cut off at the end of the sound. A range wholly past
// the end gives 0, so a test for silence also needs a sound that is long enough.
double energy(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) e += s[i] * s[i];
  return e;
}
// Energy of the sample-to-sample differences: high for bright sound, low for dull.
double brightness(const std::vector<float>& s) {
  double e = 0;
  for (size_t i = 1; i < s.size(); ++i) e += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  // Dividing by the total energy cancels loudness: doubling every sample multiplies both sums by
  // four. The floor keeps a silent sound from dividing by zero.
  return e / std::max(energy(s, 0, s.size()), 1e-12);
}
}  // namespace

TEST(Synth, BadRecipesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"voice sine 440\n", "a recipe needs \"length <seconds>\""},
      {"length 1\n", "a recipe needs at least one \"voice\""},
      {"length 1\n\n# note\nvoice kazoo\n", "line 4: \"voice\" expects sine"},
      {"length 1\nlowpass 300\n", "line 2: \"lowpass\" belongs to a voice"},
      {"length 99\nvoice sine\n", "line 1: \"length\" expects seconds, up to 30"},
      {"length 1\nvoice sine 440\nenvelope 0 0 2 0\n", "line 3: \"envelope\" expects"},
      {"length 1\nvoice sine 440\nwobble 3\n", "line 3: unknown word \"wobble\""},
      {"length 1\nvoice noise\nrepeat 100 0.1\n", "line 3: \"repeat\" expects a count"},
      {"length 1\nvoice sine abc\n", "line 2: \"voice\" takes a frequency"},
      // Numbers that once turned into undefined casts while rendering.
      {"length 1\nseed 4294967296\nvoice noise\n",
       "line 2: \"seed\" expects a whole number from 0 to 4294967295"},
      {"length 1\nseed 2e9\nvoice noise\n", "line 2: \"seed\" expects a whole number"},
      {"length 1\nvoice sine 1e39\n", "line 2: \"voice\" takes a frequency"},
      {"length 1\nvoice sine\nat 1e30\n", "line 3: \"at\" expects seconds, up to 30"},
      {"length 1\nvoice sine\nrepeat 2 1e30\n", "line 3: \"repeat\" expects a count (1..64) and an interval"},
  };
  for (const Case& c : cases) {
    Recipe r;
    std::string error;
    EXPECT_FALSE(parse(c.text, r, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(Synth, RendersTheLengthAtTheRateAndTheSameEveryTime) {
  const char* text = "length 0.5\nrate 16000\nseed 4\nvoice noise\nvoice sine 200 400\n  gain 0.2\n";
  auto a = make(text), b = make(text);
  // 0.5 s at 16000 samples a second.
  EXPECT_EQ(a.size(), 8000u);
  EXPECT_EQ(a, b);
  std::string other = text;
  other.replace(other.find("seed 4"), 6, "seed 5");
  EXPECT_NE(a, make(other));
  for (float s : a) ASSERT_LE(std::abs(s), 1.0f);
}

TEST(Synth, EnvelopesShapeAndVoicesStartWhereTheySay) {
  // At 10000 samples a second the voice covers samples 5000 to 8000, and its 0.1 s release begins
  // at 7000.
  auto s = make("length 1\nrate 10000\nvoice sine 300\n  at 0.5\n  for 0.3\n  envelope 0.01 0 1 0.1\n");
  EXPECT_EQ(energy(s, 0, 5000), 0);        // silent before its start
  EXPECT_GT(energy(s, 5200, 7000), 100);   // sounding
  EXPECT_LT(energy(s, 7990, 8000), 1e-3);  // released to silence by its end
  EXPECT_EQ(energy(s, 8000, 10000), 0);
  // Repeats land at their interval.
  auto r = make("length 1\nrate 10000\nvoice noise\n  for 0.05\n  repeat 3 0.3\n");
  // The second repeat starts at 0.3 s, sample 3000, and lasts 0.05 s, or 500 samples; between the
  // first two there must be exact silence.
  EXPECT_GT(energy(r, 3000, 3500), 1);
  EXPECT_EQ(energy(r, 1000, 2900), 0);
}

TEST(Synth, FiltersTakeTheEdgeOffNoise) {
  double raw = brightness(make("length 0.5\nvoice noise\n"));
  double low = brightness(make("length 0.5\nvoice noise\n  lowpass 400\n"));
  double high = brightness(make("length 0.5\nvoice noise\n  highpass 6000\n"));
  EXPECT_LT(low, raw * 0.1);
  EXPECT_GT(high, raw);
}

TEST(Synth, WavFilesCarryTheSamples) {
  std::vector<float> s = {0.0f, 1.0f, -1.0f, 0.5f};
  auto w = wav(s, 22050);
  // A 44-byte header, then four samples of two bytes each.
  ASSERT_EQ(w.size(), 44u + 8u);
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(w[22], 1);  // mono
  // Sample 1 sits at byte 46, low byte first. Full scale is 32767 both ways, so -1.0 becomes
  // -32767 and not -32768.
  EXPECT_EQ(static_cast<int16_t>(w[46] | (w[47] << 8)), 32767);
  EXPECT_EQ(static_cast<int16_t>(w[48] | (w[49] << 8)), -32767);
}
