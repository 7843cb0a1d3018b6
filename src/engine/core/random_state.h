// The generator's state, for the engine's state hash (game code has no use for it).
#pragma once

#include <cstdint>

namespace vetla::Random {

void state(uint64_t out[4]);

}  // namespace vetla::Random
