// What the benchmarks that run the committed house share: where its content is, and a count of
// heap allocations (every benchmark program links the counting allocator below).
#pragma once

#include <string>

namespace vetla::bench {

// The repository's content folder, found from this file's place (bench/support/).
std::string houseContentDir();

// Heap allocations made by the program so far.
long allocations();

// CPU time of the whole process (every thread, the software renderer's included), in seconds.
double processCpuSeconds();

}  // namespace vetla::bench
