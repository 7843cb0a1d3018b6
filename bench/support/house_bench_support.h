// What the benchmarks that run the committed house share: where its content is, and a count of
// heap allocations (every benchmark program links the counting allocator below).
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace vetla::bench {

// The repository's content folder, found from this file's place (bench/support/).
std::string houseContentDir();

// Options for the house, headless and seeded, quiet; `dataDir` keeps the walkable mesh and the
// clips between runs.
EngineOptions houseOptions(const std::string& dataDir);
// An engine with "Scene" loaded on those options.
std::unique_ptr<Engine> loadHouse(const std::string& dataDir);

// Heap allocations made by the program so far.
long allocations();

// CPU time of the whole process (every thread, the software renderer's included), in seconds.
double processCpuSeconds();

}  // namespace vetla::bench
