#include "app/cli.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"

#ifndef VETLA_CONTENT_DIR
#define VETLA_CONTENT_DIR "content"
#endif

namespace vetla {

namespace {

void usage() {
  std::puts(
      "usage: vetla [options]\n"
      "  --headless              run without window or sound\n"
      "  --scene NAME            start in this scene (Menu, Scene, EndScene or a .json file)\n"
      "  --seconds N             stop after N seconds of play\n"
      "  --seed N                seed the random generator\n"
      "  --frame-time S          fixed frame time of headless runs (default 1/60)\n"
      "  --scenario FILE         run a scenario headless; exit 1 on the first failed step\n"
      "  --content DIR           where scenes/ and prefabs/ live\n"
      "  --data-dir DIR          where settings are kept (default: $VETLA_DATA_DIR or\n"
      "                          ~/.local/share/vetla)\n");
}

std::string contentDir(const char* flag) {
  if (flag) return flag;
  if (const char* e = std::getenv("VETLA_CONTENT_DIR"); e && *e) return e;
  return VETLA_CONTENT_DIR;
}

bool parseNumber(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && *end == '\0' && end != s;
}

}  // namespace

int runMain(int argc, char** argv) {
  bool headless = false;
  std::string scene = "Menu", scenario;
  const char* content = nullptr;
  std::string dataDir;
  double seconds = -1, frameTime = 1.0 / 60.0, seed = 0;
  bool seeded = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vetla: %s needs %s\n", a.c_str(), what);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const char* what) {
      double v;
      const char* s = value(what);
      if (!parseNumber(s, v)) {
        std::fprintf(stderr, "vetla: %s expects %s, got \"%s\"\n", a.c_str(), what, s);
        std::exit(2);
      }
      return v;
    };
    if (a == "--headless") headless = true;
    else if (a == "--scene") scene = value("a scene name");
    else if (a == "--seconds") seconds = number("a number of seconds");
    else if (a == "--seed") seed = number("a whole number"), seeded = true;
    else if (a == "--frame-time") frameTime = number("seconds");
    else if (a == "--scenario") scenario = value("a file");
    else if (a == "--content") content = value("a folder");
    else if (a == "--data-dir") dataDir = value("a folder");
    else if (a == "--help" || a == "-h") return usage(), 0;
    else {
      std::fprintf(stderr, "vetla: unknown option \"%s\"\n", a.c_str());
      usage();
      return 2;
    }
  }
  if (frameTime <= 0 || frameTime > 1) {
    std::fprintf(stderr, "vetla: --frame-time must be above 0 and at most 1\n");
    return 2;
  }

  if (!scenario.empty()) {
    ScenarioOptions so;
    so.contentDir = contentDir(content);
    so.dataDir = dataDir;
    so.frameTime = static_cast<float>(frameTime);
    return runScenario(scenario, so);
  }

  if (!headless) {
    std::puts("vetla: the game window is not part of this build yet; running the game headless.");
    if (seconds < 0) seconds = 10;
  }
  EngineOptions eo;
  eo.contentDir = contentDir(content);
  eo.dataDir = dataDir;
  eo.seeded = seeded;
  eo.seed = static_cast<uint64_t>(seed);
  Engine engine(eo);
  try {
    engine.loadSceneNow(scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vetla: %s\n", e.what());
    return 1;
  }
  const float dt = static_cast<float>(frameTime);
  long frames = seconds < 0 ? -1 : static_cast<long>(seconds / dt + 0.5);
  for (long f = 0; frames < 0 || f < frames; ++f) {
    engine.frame(dt);
    if (engine.quitRequested()) break;
  }
  std::printf("vetla: ran %.2f s of \"%s\" headless\n", engine.clock().unscaledTime,
              engine.sceneName().c_str());
  return 0;
}

}  // namespace vetla
