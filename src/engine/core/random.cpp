#include "platform/random.h"

#include "engine/core/random_state.h"

namespace vetla::Random {

namespace {
// xoshiro256**: small, fast and the same on every platform for a given seed.
struct Gen {
  uint64_t s[4] = {1, 2, 3, 4};
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t next() {
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};
Gen& gen() {
  static Gen g;
  return g;
}
}  // namespace

void seed(uint64_t seed) {
  // splitmix64 spreads one seed over the whole state.
  uint64_t z = seed;
  for (auto& word : gen().s) {
    z += 0x9E3779B97F4A7C15ull;
    uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    word = x ^ (x >> 31);
  }
}

int inclusive(int lo, int hi) {
  if (hi < lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = gen().next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

void state(uint64_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = gen().s[i];
}

float value() { return static_cast<float>(gen().next() >> 40) / static_cast<float>(1ull << 24); }

float range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace vetla::Random
