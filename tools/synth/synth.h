// The game's sound synthesizer: a clip is a small text recipe of voices (tones or noise) with
// envelopes and filters, rendered to mono samples. The same code runs in the build (which
// renders every recipe to a WAV file to check and listen to) and in the engine (which renders a
// recipe the first time its clip is used), so the repository holds no sound files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetla::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Brown };
enum class FilterKind { Lowpass, Highpass, Bandpass };

struct Filter {
  FilterKind kind = FilterKind::Lowpass;
  float from = 1000, to = 1000;  // cutoff or centre (Hz), glided over the voice
  float q = 0.707f;
};

struct Voice {
  Wave wave = Wave::Sine;
  float freqFrom = 440, freqTo = 440;  // Hz, glided exponentially over the voice
  float at = 0;                        // start in the clip (s)
  float duration = -1;                 // < 0: to the end of the clip
  float gain = 1;
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.05f;
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, fraction of the frequency
  float tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
  float drive = 0;                          // soft clipping amount; 0 is clean
  int repeats = 1;
  float interval = 0;  // between repeats (s)
  std::vector<Filter> filters;
};

struct Recipe {
  float length = 0;  // seconds
  int rate = 22050;
  float gain = 1;
  uint32_t seed = 1;
  float echoDelay = 0, echoFeedback = 0;
  std::vector<Voice> voices;
};

// Reads a recipe; on failure returns false and sets `error` to "line N: what was expected".
bool parse(std::string_view text, Recipe& out, std::string& error);
// Mono samples in -1..1 at recipe.rate, length * rate of them.
std::vector<float> render(const Recipe& recipe);
// A 16-bit mono WAV file image.
std::vector<uint8_t> wav(const std::vector<float>& samples, int rate);

}  // namespace vetla::synth
