// An engine of its own for a benchmark, in a temporary folder that holds its content and data.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace vetla::bench {

struct BenchEngine {
  std::string dir;
  std::unique_ptr<Engine> engine;
  BenchEngine();
  ~BenchEngine();
};

}  // namespace vetla::bench
