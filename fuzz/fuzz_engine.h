// The engine the scene and template targets load into (the sound target links no engine).
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "fuzz_support.h"

namespace vetla::fuzz {

// A seeded, quiet engine over the scratch content folder, keeping its settings there too.
inline std::unique_ptr<Engine> makeEngine() {
  EngineOptions eo;
  eo.contentDir = contentDir();
  eo.dataDir = scratchDir() + "/data";
  eo.seeded = true;
  eo.echoLog = false;
  return std::make_unique<Engine>(eo);
}

}  // namespace vetla::fuzz
