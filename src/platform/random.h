// The game's one seeded random generator.
#pragma once

#include <cstdint>

namespace vetla::Random {

// Uniform over lo..hi, both included.
int inclusive(int lo, int hi);
// Uniform in [0, 1).
float value();
float range(float lo, float hi);
void seed(uint64_t seed);

}  // namespace vetla::Random
