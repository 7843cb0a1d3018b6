// A fingerprint of the running game, to prove that a seeded run plays the same way twice.
#pragma once

#include <cstdint>

namespace vetla {

class Engine;

// Hashes, in creation order, every live object's name, own active flag and local transform,
// every component's type, enabled flag and reflected fields (references by their target's
// creation number), then the random generator's state. Floats count bit for bit.
uint64_t stateHash(Engine& engine);

}  // namespace vetla
