// Template files through the loader, copied twice into a scene that then plays a frame. A
// template that does not load must say file:line: what was expected, and leave the running
// scene exactly as it was.
#include <cstdint>
#include <cstdio>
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
  {"name": "Keeper", "position": [1, 2, 3], "children": [{"name": "Hand"}]}
]})";

struct Setup {
  std::string running = fuzz::scratchDir() + "/running.json";
  std::string scene = fuzz::scratchDir() + "/uses.json";
  std::unique_ptr<Engine> engine;
  int inputs = 0;
  Setup() {
    fuzz::writeFile(running, reinterpret_cast<const uint8_t*>(kRunning),
                    std::char_traits<char>::length(kRunning));
  }
  // Templates stay loaded for an engine's life: a fresh engine now and then keeps memory flat.
  Engine& fresh() {
    if (!engine || inputs % 256 == 0) {
      engine.reset();
      engine = fuzz::makeEngine();
    }
    ++inputs;
    return *engine;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  Engine& e = s.fresh();
  e.loadSceneNow(s.running);
  const uint64_t before = stateHash(e);
  const size_t objects = e.world().objects().size();

  const std::string name = "Fuzzed" + std::to_string(s.inputs);
  const std::string file = fuzz::contentDir() + "/prefabs/" + name + ".json";
  fuzz::writeFile(file, data, size);
  const std::string scene = "{\"name\": \"Uses\", \"objects\": [{\"prefab\": \"" + name +
                            "\"}, {\"prefab\": \"" + name +
                            "\", \"name\": \"Second\", \"position\": [0, 1, 0]}]}";
  fuzz::writeFile(s.scene, reinterpret_cast<const uint8_t*>(scene.data()), scene.size());
  try {
    e.loadSceneNow(s.scene);
  } catch (const LoadError& err) {
    std::string msg = err.what();
    std::remove(file.c_str());
    if (!fuzz::namesFileAndLine(msg, fuzz::prefabFileIn(msg)))
      fuzz::broken("a load error without file:line: " + msg);
    if (e.sceneName() != "Running" || stateHash(e) != before || e.world().objects().size() != objects)
      fuzz::broken("a failed load changed the running scene: " + msg);
    return 0;
  } catch (const std::exception& err) {
    fuzz::broken(std::string("a template made the loader throw: ") + err.what());
  }
  std::remove(file.c_str());
  e.frame(1.0f / 60.0f);
  return 0;
}
