// The house ("Scene") as the game loads and draws it: loading it (files, objects, templates,
// walkable mesh from its cache, sound clips from theirs), a frame from its busiest viewpoint at
// 1280 x 720 on the software renderer, and the resident memory with it loaded.
// Goals: load <= 300 ms, frame >= 30 fps on two cores, memory <= 250 MB. For the two-core figure
// run with LP_NUM_THREADS=2 taskset -c 0,1.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/device.h"
#include "engine/render/render_service.h"
#include "platform/overlay.h"
#include "platform/render.h"
#include "support/house_bench_support.h"
#include "support/house_views.h"

using namespace vetla;

namespace {

// The data folder (caches) is shared by all runs of one program, so after the first load the
// walkable mesh and the rendered clips come from their caches, as on a player's phone.
const std::string& dataDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/vetla-house-bench-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return dir;
}

EngineOptions options(bool offscreen) {
  EngineOptions o = bench::houseOptions(dataDir());
  o.headless = !offscreen;
  o.offscreen = offscreen;
  return o;
}

long residentKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(f);
  return kb;
}

void BM_LoadHouse(benchmark::State& state) {
  {
    Engine warm(options(false));  // fills the caches once
    warm.loadSceneNow("Scene");
  }
  for (auto _ : state) {
    Engine e(options(false));
    auto t0 = std::chrono::steady_clock::now();
    e.loadSceneNow("Scene");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}
BENCHMARK(BM_LoadHouse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

using View = bench::HouseView;
constexpr const auto& kViews = bench::kHouseViews;

// One view per first argument (the second: 0 fog off, far clip 35; 1 fog on, far clip 18); the
// busiest of them (the most drawn instances) is the one the goal is
// for, and the label marks it.
void BM_HouseFrame(benchmark::State& state) {
  Engine e(options(true));
  RenderService* r = RenderService::of(&e);
  std::string error;
  if (!r->ensureDevice(error)) {
    state.SkipWithError(("no GL: " + error).c_str());
    return;
  }
  e.loadSceneNow("Scene");
  e.screenWidth = 1280;
  e.screenHeight = 720;
  World& w = e.world();
  // The day opening's views and black screen off; a look-around camera as the player's view.
  if (GameObject* bed = w.firstNamed("playerInBed")) bed->setActive(false);
  if (GameObject* black = w.firstNamed("blackScreenTexture")) black->setActive(false);
  // VETLA_BENCH_HIDE=a,b,...: hides those objects too, to see what a frame's time goes to.
  if (const char* hide = std::getenv("VETLA_BENCH_HIDE")) {
    std::string list = hide;
    for (size_t at = 0; at <= list.size();) {
      size_t comma = std::min(list.find(',', at), list.size());
      if (GameObject* o = w.firstNamed(list.substr(at, comma - at))) o->setActive(false);
      at = comma + 1;
    }
  }
  // VETLA_BENCH_VETLA=x,z,yaw: stands her there (on the ground floor), to see what her body costs
  // in a view.
  if (const char* at = std::getenv("VETLA_BENCH_VETLA")) {
    float x = 0, z = 0, yaw = 0;
    if (std::sscanf(at, "%f,%f,%f", &x, &z, &yaw) == 3)
      if (GameObject* her = w.firstNamed("VetlaParent")) {
        her->transform().setPosition({x, 0, z});
        her->transform().setRotation(Quat::euler(0, yaw, 0));
      }
  }
  GameObject* eye = w.create("LookCamera", nullptr);
  eye->setTag("MainCamera");
  auto* cam = eye->addComponent<Camera>();
  cam->fieldOfView = 60;
  cam->farClipPlane = 35;  // the view's far clip with fog off
  if (state.range(1)) {    // with the fog option on, as the day start sets it
    Rendering::setFog(true);
    cam->farClipPlane = 18;
  }
  std::vector<uint8_t> px;
  int pw = 0, ph = 0;
  int most = -1, mine = 0;
  for (size_t i = 0; i < std::size(kViews); ++i) {
    const View& v = kViews[i];
    eye->transform().setPosition({v.x, v.y, v.z});
    eye->transform().setRotation(Quat::euler(v.pitch, v.yaw, 0));
    e.frame(1.0f / 60);
    r->readFrame(px, pw, ph, error);
    if (static_cast<int>(i) == state.range(0)) mine = r->stats.instances;
    most = std::max(most, r->stats.instances);
  }
  const View& v = kViews[state.range(0)];
  eye->transform().setPosition({v.x, v.y, v.z});
  eye->transform().setRotation(Quat::euler(v.pitch, v.yaw, 0));
  e.frame(1.0f / 60);
  r->readFrame(px, pw, ph, error);
  if (const char* shot = std::getenv("VETLA_BENCH_SHOT"))
    r->screenshot(std::string(shot) + std::to_string(state.range(0)) + (state.range(1) ? "fog" : "") + ".png",
                  error);
  const double cpu0 = bench::processCpuSeconds();
  for (auto _ : state) {
    r->drawOffscreen(error);
    glFinish();
  }
  state.SetLabel(std::string(v.name) + (mine == most ? " (busiest)" : "") + (state.range(1) ? ", fog" : ""));
  // The work of a frame on all the renderer's threads: it moves far less than the wall time when
  // other jobs share the machine, so compare changes by it.
  state.counters["cpuMs"] =
      (bench::processCpuSeconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
  state.counters["drawCalls"] = r->stats.drawCalls;
  state.counters["instances"] = r->stats.instances;
  state.counters["occluded"] = r->stats.occluded;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HouseFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kViews)) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// Resident memory of the whole process with the house loaded, headless and with the renderer.
void BM_ResidentMemoryWithHouse(benchmark::State& state) {
  bool offscreen = state.range(0) != 0;
  long before = residentKb(), loaded = 0;
  for (auto _ : state) {
    Engine e(options(offscreen));
    if (offscreen) {
      std::string error;
      RenderService* r = RenderService::of(&e);
      if (!r->ensureDevice(error)) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
      }
      e.loadSceneNow("Scene");
      e.screenWidth = 1280;
      e.screenHeight = 720;
      std::vector<uint8_t> px;
      int pw = 0, ph = 0;
      e.frame(1.0f / 60);
      r->readFrame(px, pw, ph, error);
    } else {
      e.loadSceneNow("Scene");
      e.frame(1.0f / 60);
    }
    loaded = residentKb();
  }
  state.counters["residentMB"] = loaded / 1024.0;
  state.counters["beforeMB"] = before / 1024.0;
}
BENCHMARK(BM_ResidentMemoryWithHouse)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
