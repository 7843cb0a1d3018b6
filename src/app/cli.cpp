/*
 * Turns the command line into one run of the game: bot games, a scenario, the window, or a
 * windowless run that may end in a screenshot. runMain reads all options first and then takes the
 * first mode that applies, in that order, so --bot wins over --scenario and --scenario over the
 * rest. Bot and scenario runs are handed to their own runners; the other two load the start scene
 * here and step the engine frame by frame. The window uses real frame times, the windowless loop a
 * constant one. A wrong command line ends with 2, a run that cannot go ahead with 1.
 */
#include "app/cli.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "app/scenario.h"
#include "bot/bot.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/render/device.h"
#include "engine/render/render_service.h"

#ifndef VETLA_CONTENT_DIR
#define VETLA_CONTENT_DIR "content"
#endif

namespace vetla {

namespace {

// The defaults quoted in this text are set again in runMain's variables, so a change there needs
// one here too.
void usage() {
  std::puts(
      "usage: vetla [options]\n"
      "  (no options)            open the game window and start with the menu\n"
      "  --headless              run without window or sound (no rendering at all)\n"
      "  --screenshot FILE       render offscreen (no display needed) and write a PNG at the end\n"
      "  --size WxH              window or screenshot size in pixels (default 1280x720)\n"
      "  --fullscreen            start the window full screen (F11 or Alt+Enter toggles)\n"
      "  --no-vsync              do not wait for the display's refresh\n"
      "  --max-fps N             cap the window's frame rate (default 120)\n"
      "  --scene NAME            start in this scene (Menu, Scene, EndScene or a .json file)\n"
      "  --seconds N             stop after N seconds of play\n"
      "  --seed N                seed the random generator\n"
      "  --frame-time S          fixed frame time of headless runs (default 1/60)\n"
      "  --hash-every N          print the game state's hash every N frames (headless runs and\n"
      "                          scenarios): two runs with the same seed print the same lines\n"
      "  --scenario FILE         run a scenario headless; exit 1 on the first failed step\n"
      "  --log                   print the game's log while a scenario or the bot runs\n"
      "  --bot                   play whole games headless with the bot player (from --seed)\n"
      "  --games N               how many games the bot plays (default 1)\n"
      "  --content DIR           where scenes/ and prefabs/ live\n"
      "  --data-dir DIR          where settings are kept (default: $VETLA_DATA_DIR or\n"
      "                          ~/.local/share/vetla)\n");
}

// The --content option wins, then a non-empty environment variable, then the folder chosen at
// build time. An empty variable counts as unset.
std::string contentDir(const char* flag) {
  if (flag) return flag;
  if (const char* e = std::getenv("VETLA_CONTENT_DIR"); e && *e) return e;
  return VETLA_CONTENT_DIR;
}

bool parseSize(const char* s, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, rest = 0;
  // The fourth conversion only catches trailing characters: "1280x720" fills three values and
  // passes, "1280x720p" fills four and is refused, "1280x" fills two. On failure w and h keep
  // their old values.
  if (std::sscanf(s, "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = a, h = b;
  return true;
}

// A printf format with exactly one %s, the reason; both callers pass one string.
const char* kNoDisplayHelp =
    "vetla: %s, so the game window cannot open.\n"
    "  Run without a window:       vetla --headless --scene Scene --seconds 30\n"
    "  Render without a display:   vetla --screenshot out.png --scene Scene --seconds 8\n"
    "  Or force the offscreen driver (an invisible window): SDL_VIDEODRIVER=offscreen vetla\n";

// The desktop loop: real frame times (capped, so a stall does not leap the game ahead), vsync
// or a frame-rate cap, until the game quits, the window closes or the seconds run out.
int runWindow(EngineOptions eo, const std::string& scene, double seconds, int maxFps) {
  Engine engine(eo);
  RenderService* render = RenderService::of(&engine);
  std::string error;
  if (!render || !render->ensureDevice(error)) {
    std::fprintf(stderr, "vetla: the game window could not open: %s\n", error.c_str());
    std::fprintf(stderr, kNoDisplayHelp, "there is no usable display or OpenGL ES 3.0");
    return 1;
  }
  try {
    engine.loadSceneNow(scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vetla: %s\n", e.what());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  // The shortest time a frame may take: 120 frames per second gives about 8.3 ms, and zero or less
  // removes the cap.
  const auto minFrame = std::chrono::duration<double>(maxFps > 0 ? 1.0 / maxFps : 0.0);
  auto last = Clock::now();
  const auto start = last;
  while (!engine.quitRequested()) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A stall of 2 s advances the game by only 0.1 s. The --seconds limit below still counts the
    // full 2 s, because it measures the clock and not game time.
    engine.frame(static_cast<float>(std::min(dt, 0.1)));
    render->present();
    if (seconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    auto spent = Clock::now() - now;
    // Only the rest of the frame is slept away: after 3 ms of work at 120 frames per second, about
    // 5.3 ms. If present has already waited longer than that for the display, there is no sleep.
    if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
  }
  return 0;
}

void printStateHash(Engine& engine) {
  std::printf("hash %ld %016llx\n", engine.clock().frame, static_cast<unsigned long long>(stateHash(engine)));
}

bool parseNumber(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  // The whole word must be one finite number: "12abc" stops before the end, an empty word consumes
  // nothing, and "inf" or "nan" fail the last test. out is written even when the result is false.
  return end && *end == '\0' && end != s && std::isfinite(out);
}

}  // namespace

int runMain(int argc, char** argv) {
  bool headless = false, fullscreen = false, vsync = true;
  int width = 1280, height = 720;
  double maxFps = 120;
  std::string scene = "Menu", scenario, screenshot;
  const char* content = nullptr;
  std::string dataDir;
  double seconds = -1, frameTime = 1.0 / 60.0, seed = 0, hashEvery = 0;
  bool seeded = false, echoLog = false, bot = false;
  double games = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the option and moves the loop's own i past it, so it is not read as an
    // option itself. The word is taken as it stands, so --seconds -1 works.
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
    if (a == "--headless")
      headless = true;
    else if (a == "--scene")
      scene = value("a scene name");
    else if (a == "--seconds")
      seconds = number("a number of seconds");
    else if (a == "--seed")
      seed = number("a whole number"), seeded = true;
    else if (a == "--frame-time")
      frameTime = number("seconds");
    else if (a == "--hash-every")
      hashEvery = number("a number of frames");
    else if (a == "--scenario")
      scenario = value("a file");
    else if (a == "--log")
      echoLog = true;
    else if (a == "--bot")
      bot = true;
    else if (a == "--games")
      games = number("a number of games");
    else if (a == "--screenshot")
      screenshot = value("a PNG file");
    else if (a == "--size") {
      const char* s = value("WIDTHxHEIGHT");
      if (!parseSize(s, width, height)) {
        std::fprintf(stderr, "vetla: --size expects WIDTHxHEIGHT (16 to 8192), got \"%s\"\n", s);
        std::exit(2);
      }
    } else if (a == "--fullscreen")
      fullscreen = true;
    else if (a == "--no-vsync")
      vsync = false;
    else if (a == "--max-fps")
      maxFps = number("frames per second");
    else if (a == "--content")
      content = value("a folder");
    else if (a == "--data-dir")
      dataDir = value("a folder");
    else if (a == "--help" || a == "-h")
      return usage(), 0;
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

  // Up to 2^53 a double holds every whole number exactly, so the seed survives the cast to
  // uint64_t unchanged.
  if (seeded && (seed < 0 || seed > 9007199254740992.0 || seed != std::floor(seed))) {
    std::fprintf(stderr, "vetla: --seed expects a whole number from 0 to 2^53\n");
    return 2;
  }
  // The range tests come first because casting a double that does not fit a long is undefined; the
  // last test then refuses fractions such as 2.5.
  if (hashEvery < 0 || hashEvery > 1e9 || hashEvery != static_cast<long>(hashEvery)) {
    std::fprintf(stderr, "vetla: --hash-every expects a whole number of frames\n");
    return 2;
  }

  if (bot) {
    if (games < 1 || games != static_cast<long>(games)) {
      std::fprintf(stderr, "vetla: --games expects a whole number of at least 1\n");
      return 2;
    }
    BotOptions bo;
    bo.contentDir = contentDir(content);
    bo.dataDir = dataDir;
    bo.seed = seeded ? static_cast<uint64_t>(seed) : 1;
    bo.games = static_cast<int>(games);
    bo.echoLog = echoLog;
    return runBot(bo);
  }

  if (!scenario.empty()) {
    // --seed and --scene are not passed on: a scenario starts from seed 0 and chooses both with
    // its own steps.
    ScenarioOptions so;
    so.contentDir = contentDir(content);
    so.dataDir = dataDir;
    so.frameTime = static_cast<float>(frameTime);
    so.echoLog = echoLog;
    so.width = width;
    so.height = height;
    so.hashEvery = static_cast<long>(hashEvery);
    return runScenario(scenario, so);
  }

  EngineOptions eo;
  eo.contentDir = contentDir(content);
  eo.dataDir = dataDir;
  eo.seeded = seeded;
  eo.seed = static_cast<uint64_t>(seed);

  if (!headless && screenshot.empty()) {
    // Real frame times differ from run to run, so the hashes of two window runs could not be
    // compared.
    if (hashEvery > 0) {
      std::fprintf(stderr, "vetla: --hash-every needs a run of fixed frame times: add --headless\n");
      return 2;
    }
    std::string why;
    if (!gfx::displayAvailable(why)) {
      std::fprintf(stderr, kNoDisplayHelp, why.c_str());
      return 1;
    }
    gfx::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.fullscreen = fullscreen;
    wo.vsync = vsync;
    gfx::setWindowPreferences(wo);
    eo.headless = false;
    return runWindow(eo, scene, seconds, static_cast<int>(maxFps));
  }
  if (!screenshot.empty()) {
    // The size test keeps the position passed to compare from wrapping below zero and refuses a
    // bare ".png". It comes before the engine is made, so a bad name does not cost a whole run.
    if (screenshot.size() < 5 || screenshot.compare(screenshot.size() - 4, 4, ".png") != 0) {
      std::fprintf(stderr, "vetla: --screenshot writes a PNG: give a file name ending in .png\n");
      return 2;
    }
    eo.offscreen = true;
  }
  Engine engine(eo);
  // Set before the scene loads, so code that runs during loading already sees the requested size.
  engine.screenWidth = width;
  engine.screenHeight = height;
  try {
    engine.loadSceneNow(scene);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vetla: %s\n", e.what());
    return 1;
  }
  const float dt = static_cast<float>(frameTime);
  // Rounds to the nearest frame: 2 s at 1/60 gives about 119.99999 because dt is a float, and
  // plain truncation would run 119 frames, not 120. A negative --seconds gives -1, and the loop
  // then runs until the game quits.
  long frames = seconds < 0 ? -1 : static_cast<long>(seconds / dt + 0.5);
  const long every = static_cast<long>(hashEvery);
  for (long f = 0; frames < 0 || f < frames; ++f) {
    engine.frame(dt);
    // Counted by the engine's own frame number, and before the quit test, so a hash due on the
    // last frame is still printed.
    if (every > 0 && engine.clock().frame % every == 0) printStateHash(engine);
    if (engine.quitRequested()) break;
  }
  if (!screenshot.empty()) {
    std::string error;
    RenderService* render = RenderService::of(&engine);
    if (!render || !render->screenshot(screenshot, error)) {
      std::fprintf(stderr,
                   "vetla: no screenshot: %s (offscreen rendering needs Mesa's EGL and llvmpipe:\n"
                   "  libegl-mesa0, libgl1-mesa-dri, libgles2; scripts/setup.sh installs them)\n",
                   error.c_str());
      return 1;
    }
    std::printf("vetla: wrote %s (%dx%d) after %.2f s of \"%s\"\n", screenshot.c_str(), engine.screenWidth,
                engine.screenHeight, engine.clock().unscaledTime, engine.sceneName().c_str());
    return 0;
  }
  std::printf("vetla: ran %.2f s of \"%s\" headless\n", engine.clock().unscaledTime,
              engine.sceneName().c_str());
  return 0;
}

}  // namespace vetla
