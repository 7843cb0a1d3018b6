// Scene files through the loader and every component's reflection table. A file that loads
// goes live and plays a frame; one that does not must say file:line: what was expected, and
// leave the running scene exactly as it was.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/field_values.h"
#include "engine/core/state_hash.h"
#include "fuzz_engine.h"
#include "fuzz_support.h"

using namespace vetla;

namespace {
const char* kRunning = R"({"name": "Running", "objects": [
  {"name": "Keeper", "tag": "Player", "position": [1, 2, 3], "children": [{"name": "Hand", "layer": 4}]},
  {"name": "Lamp", "active": false, "components": [{"type": "BoxCollider"}]}
]})";

struct Setup {
  std::string running = fuzz::scratchDir() + "/running.json";
  std::string file = fuzz::scratchDir() + "/fuzzed.json";
  std::unique_ptr<Engine> engine;
  Setup() {
    fuzz::writeFile(running, reinterpret_cast<const uint8_t*>(kRunning),
                    std::char_traits<char>::length(kRunning));
    engine = fuzz::makeEngine();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  Engine& e = *s.engine;
  e.loadSceneNow(s.running);
  const uint64_t before = stateHash(e);
  const size_t objects = e.world().objects().size();
  fuzz::writeFile(s.file, data, size);
  try {
    e.loadSceneNow(s.file);
  } catch (const LoadError& err) {
    // Templates named by the file report their own file.
    std::string msg = err.what();
    if (!fuzz::namesFileAndLine(msg, s.file) && !fuzz::namesFileAndLine(msg, fuzz::prefabFileIn(msg)))
      fuzz::broken("a load error without file:line: " + msg);
    if (e.sceneName() != "Running" || stateHash(e) != before || e.world().objects().size() != objects)
      fuzz::broken("a failed load changed the running scene: " + msg);
    return 0;
  } catch (const std::exception& err) {
    fuzz::broken(std::string("a scene file made the loader throw: ") + err.what());
  }
  e.frame(1.0f / 60.0f);
  return 0;
}
