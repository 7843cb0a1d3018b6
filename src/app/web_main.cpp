// The browser's side of the game: the browser drives the frame loop (one Engine::frame per
// animation frame), the saved settings live in IndexedDB, and the page can ask where a button
// is and how fast the game runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/render/device.h"
#include "engine/render/render_service.h"
#include "platform/gui.h"
#include "platform/overlay.h"

namespace vetla {
namespace {

// The folder IndexedDB mirrors: the settings file (and the sound cache, so a second visit
// does not synthesise the clips again).
constexpr const char* kDataDir = "/data";

struct WebApp {
  std::unique_ptr<Engine> engine;
  RenderService* render = nullptr;
  double last = 0;          // ms, the previous frame's start
  double statsStart = 0;    // ms, start of the frame-rate window
  int statsFrames = 0;      // frames in that window
  double statsBusy = 0;     // ms spent in the game's frames in that window
  long frames = 0;          // frames drawn
  unsigned savedSaves = 0;  // the settings store's save count last mirrored to IndexedDB
  bool syncing = false, syncAgain = false;
};
WebApp* gApp = nullptr;

// Copies the data folder to IndexedDB. The settings file there is only ever replaced whole
// (written aside, then renamed), and a copy runs between frames, so what is stored is always
// the old file or the new one. One copy at a time; a save during a copy is copied after it.
void persist() {
  if (gApp->syncing) {
    gApp->syncAgain = true;
    return;
  }
  gApp->syncing = true;
  EM_ASM({
    FS.syncfs(
        false, function(err) {
          if (err) console.warn("vetla: settings not saved to the browser's storage: " + err);
          Module._vetla_web_synced();
        });
  });
}

// Once a second: the frame rate, the frames drawn, the scene, and the mean time a frame of the
// game took (the rest of the frame is the browser's drawing and waiting).
void publishStats(double now) {
  ++gApp->statsFrames;
  double span = now - gApp->statsStart;
  if (span < 1000) return;
  double fps = gApp->statsFrames * 1000.0 / span;
  double busy = gApp->statsBusy / gApp->statsFrames;
  gApp->statsStart = now;
  gApp->statsFrames = 0;
  gApp->statsBusy = 0;
  std::string scene = gApp->engine->sceneName();
  EM_ASM(
      {
        if (Module.onStats) Module.onStats($0, $1, UTF8ToString($2), $3);
      },
      fps, static_cast<double>(gApp->frames), scene.c_str(), busy);
}

// The page opens on the menu; "?scene=Scene" opens one of the game's scenes straight away, as
// the desktop's --scene does (only the game's own scene names, nothing else).
std::string startScene() {
  char buf[32] = {};
  EM_ASM(
      {
        var s = new URLSearchParams(location.search).get("scene") || "";
        stringToUTF8(s, $0, 32);
      },
      buf);
  std::string s = buf;
  return s == "Scene" || s == "EndScene" ? s : "Menu";
}

void frame() {
  Engine& e = *gApp->engine;
  double now = emscripten_get_now();
  double dt = (now - gApp->last) / 1000.0;
  gApp->last = now;
  // A tab in the background gets no frames; coming back must not leap the game ahead.
  e.frame(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
  gApp->render->present();
  gApp->statsBusy += emscripten_get_now() - now;
  if (++gApp->frames == 1)
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  if (e.settings().saves() != gApp->savedSaves) {
    gApp->savedSaves = e.settings().saves();
    persist();
  }
  publishStats(now);
  if (e.quitRequested()) {
    // A page cannot close itself; it stops and says so.
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.onQuit) Module.onQuit();
    });
  }
}

}  // namespace
}  // namespace vetla

extern "C" {

EMSCRIPTEN_KEEPALIVE void vetla_web_synced() {
  using vetla::gApp;
  gApp->syncing = false;
  if (gApp->syncAgain) {
    gApp->syncAgain = false;
    vetla::persist();
  }
}

// Where the page should touch to press OBJECT (a scene path): "x y" in CSS pixels from the
// canvas's top left, or "" while it is missing or hidden. The browser test taps through the
// menu with it, as a player would after looking.
EMSCRIPTEN_KEEPALIVE const char* vetla_web_locate(const char* path) {
  static std::string out;
  out.clear();
  if (!vetla::gApp || !path) return out.c_str();
  vetla::Engine& e = *vetla::gApp->engine;
  vetla::GameObject* o = e.world().findPath(path);
  if (!o || !o->activeInHierarchy()) return out.c_str();
  vetla::Vec2 p;
  if (auto* img = o->getComponent<vetla::OverlayImage>())
    p = img->screenRect().center();
  else if (auto* ui = o->getComponent<vetla::UIImage>())
    p = ui->screenRect().center();
  else
    return out.c_str();
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  const double W = std::max(1, e.screenWidth), H = std::max(1, e.screenHeight);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", p.x / W * cssW, (1.0 - p.y / H) * cssH);
  return out.assign(buf).c_str();
}

// Where OBJECT (a scene path) stands in the world: "x y z", or "" while it is missing. The
// browser test checks with it that the stick really walked the player.
EMSCRIPTEN_KEEPALIVE const char* vetla_web_position(const char* path) {
  static std::string out;
  out.clear();
  if (!vetla::gApp || !path) return out.c_str();
  vetla::GameObject* o = vetla::gApp->engine->world().findPath(path);
  if (!o) return out.c_str();
  vetla::Vec3 p = o->transform().position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f", p.x, p.y, p.z);
  return out.assign(buf).c_str();
}

// Called once the saved settings are back from IndexedDB: makes the engine and starts the loop.
EMSCRIPTEN_KEEPALIVE void vetla_web_start() {
  using namespace vetla;
  gApp = new WebApp;
  EngineOptions eo;
  eo.contentDir = "/content";
  eo.dataDir = kDataDir;
  eo.headless = false;
  // A full-window canvas: SDL sizes the drawing buffer to the canvas's CSS size times the
  // device pixel ratio and follows it when the page resizes. The size asked for here only
  // has to differ from the page's, which is how SDL learns that the page decides.
  gfx::WindowOptions wo;
  wo.width = 2;
  wo.height = 2;
  wo.vsync = true;
  gfx::setWindowPreferences(wo);
  gApp->engine = std::make_unique<Engine>(eo);
  // The menu's links open in a new tab that cannot reach back into the game's page.
  gApp->engine->urlOpener = [](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
  };
  // Advertising is the engine's own stand-in (engine/ads), as on the desktop; a web advertising
  // network would plug in behind platform/ads.h, not here.
  gApp->render = RenderService::of(gApp->engine.get());
  std::string error;
  if (!gApp->render || !gApp->render->ensureDevice(error)) {
    std::fprintf(stderr, "vetla: no WebGL2 context: %s\n", error.c_str());
    EM_ASM({
      if (Module.onFail) Module.onFail("WebGL2 is not available");
    });
    return;
  }
  try {
    gApp->engine->loadSceneNow(startScene());
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "vetla: %s\n", ex.what());
    EM_ASM({
      if (Module.onFail) Module.onFail("the game could not load");
    });
    return;
  }
  gApp->savedSaves = gApp->engine->settings().saves();
  gApp->last = gApp->statsStart = emscripten_get_now();
  emscripten_set_main_loop(frame, 0, false);
}

}  // extern "C"

int main() {
  // Bring the saved settings back from IndexedDB before the engine reads them.
  EM_ASM(
      {
        FS.mkdir(UTF8ToString($0));
        FS.mount(IDBFS, {}, UTF8ToString($0));
        FS.syncfs(
            true, function(err) {
              if (err)
                console.warn("vetla: the browser's storage could not be read (" + err +
                             "); starting from defaults");
              Module._vetla_web_start();
            });
      },
      vetla::kDataDir);
  return 0;
}
