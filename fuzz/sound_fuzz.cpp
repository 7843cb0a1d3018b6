// Sound recipes through the synthesizer's reader, and those that read through the renderer:
// a recipe is refused with "line N: ..." (or what the whole recipe lacks), and one that is
// read renders to finite samples within -1..1.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "synth/synth.h"

using namespace vetla;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  synth::Recipe r;
  std::string error;
  if (!synth::parse(std::string_view(reinterpret_cast<const char*>(data), size), r, error)) {
    if (!fuzz::namesLine(error) && error.rfind("a recipe needs ", 0) != 0)
      fuzz::broken("an error without its line: " + error);
    return 0;
  }
  // Keep each input quick: long clips with many voices only cost time, not new paths.
  double work = static_cast<double>(r.length) * r.rate;
  for (const synth::Voice& v : r.voices) work += static_cast<double>(r.length) * r.rate * v.repeats;
  if (work > 4e6) return 0;
  std::vector<float> samples = synth::render(r);
  for (float s : samples)
    if (!std::isfinite(s) || s < -1 || s > 1) fuzz::broken("a sample outside -1..1: " + std::to_string(s));
  if (synth::wav(samples, r.rate).size() != 44 + 2 * samples.size())
    fuzz::broken("a wave file of the wrong size");
  return 0;
}
