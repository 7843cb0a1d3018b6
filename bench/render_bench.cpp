// Rendering speed on the machine's software renderer (Mesa llvmpipe, offscreen): a frame of a
// house view (300 boxes, 8 lights, fog, 20 overlays) at 1280 x 720, and start-up to the first
// rendered frame. Run with LP_NUM_THREADS=2 (and taskset -c 0,1) for the two-core figure.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/device.h"
#include "engine/render/render_service.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/render.h"

using namespace vetla;

namespace {

// mkdtemp replaces the Xs in the local array and creates the folder, and the returned string is a
// copy of that unique path.
std::string tempDir() {
  char tmpl[] = "/tmp/vetla-render-bench-XXXXXX";
  return mkdtemp(tmpl);
}

// Content and data share one folder, so the empty.json a benchmark writes there is the scene that
// buildHouse loads. The fixed seed setting keeps runs comparable.
EngineOptions offscreen(const std::string& dir) {
  EngineOptions o;
  o.contentDir = dir;
  o.dataDir = dir;
  o.echoLog = false;
  o.seeded = true;
  o.offscreen = true;
  return o;
}

// Places the object before adding the component, so the component is created on an object that
// already stands where it belongs. Without a parent the local position is the world position. The
// component is returned so the caller can set its fields.
template <class T>
T* add(Engine& e, const char* name, Vec3 pos, Vec3 scale = Vec3::one(), GameObject* parent = nullptr) {
  GameObject* o = e.world().create(name, parent);
  o->transform().setLocalPosition(pos);
  o->transform().setLocalScale(scale);
  return o->addComponent<T>();
}

// Rooms of a house along a corridor: floors, walls, furniture; the camera stands in the corridor.
void buildHouse(Engine& e) {
  // The caller must have written empty.json into the content folder before this.
  e.loadSceneNow(e.options().contentDir + "/empty.json");
  auto* look = add<RenderSettings>(e, "Look", {});
  look->gameObject().setActive(true);
  Rendering::setFog(true);
  Rendering::setFogEndDistance(18);
  Rendering::setAmbientLight({0.15f, 0.15f, 0.18f, 1});
  Camera* cam = add<Camera>(e, "Main Camera", {0, 1.7f, -2});
  cam->farClipPlane = 35;
  int boxes = 0;
  // Each room adds 2 sides x (4 slabs + 21 things) = 50 boxes, so six rooms give exactly 300. The
  // limit is tested between rooms, so a changed count could overshoot it by part of a room.
  for (int room = 0; room < 6 && boxes < 300; ++room) {
    float z = room * 6.0f;
    // The two sides mirror each other about x = 0. A floor 6 wide centred on x = 4 spans 1 to 7,
    // which leaves the corridor between -1 and 1 and puts the outer wall at 4 + 3 = 7.
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 centre{side * 4, 0, z};
      add<MeshRenderer>(e, "Floor", centre + Vec3{0, -0.05f, 0}, {6, 0.1f, 6})->color = {0.5f, 0.4f, 0.3f, 1};
      add<MeshRenderer>(e, "Ceiling", centre + Vec3{0, 3, 0}, {6, 0.1f, 6});
      add<MeshRenderer>(e, "Wall", centre + Vec3{side * 3, 1.5f, 0}, {0.1f, 3, 6})->color = {0.7f, 0.7f, 0.6f,
                                                                                             1};
      add<MeshRenderer>(e, "Wall", centre + Vec3{0, 1.5f, 3}, {6, 3, 0.1f});
      boxes += 4;
      // Things fill a grid of five columns (k % 5) and rows (k / 5). For k = 13 that is column 3,
      // row 2: offset x -2.5 + 3.6 = 1.1, y 0.6, z -2.5 + 2.4 = -0.1.
      for (int k = 0; k < 21; ++k) {
        // Furniture and clutter: beds, shelves, boxes, vases.
        Vec3 p = centre + Vec3{-2.5f + (k % 5) * 1.2f, 0.4f + (k / 5) * 0.1f, -2.5f + (k / 5) * 1.2f};
        auto* r = add<MeshRenderer>(e, "Thing", p, {0.6f + 0.1f * (k % 3), 0.8f, 0.5f});
        // Cylinders fall on k = 0, 7 and 14, three on each side of a room, so both meshes are in
        // the picture.
        r->mesh = k % 7 == 0 ? "cylinder" : "box";
        r->color = {0.3f + 0.1f * (k % 5), 0.3f, 0.2f + 0.1f * (k % 4), 1};
        ++boxes;
      }
    }
  }
  // Lamps come in pairs, one on each side; the integer division i / 2 moves every second one a
  // room further. Lamp 5 stands at x = 4, z = 12.
  for (int i = 0; i < 8; ++i) {
    auto* l = add<Light>(e, "Lamp", {(i % 2) ? 4.0f : -4.0f, 2.6f, (i / 2) * 6.0f});
    l->range = 8;
    l->intensity = 1.2f;
  }
  // The images are 0.04 wide and 0.045 apart, so they form a row without overlapping.
  for (int i = 0; i < 20; ++i) {
    auto* o = add<OverlayImage>(e, "Button", {0.05f + 0.045f * i, 0.1f, 1}, {0.04f, 0.07f, 1});
    o->color.a = 0.35f;
  }
  e.frame(1.0f / 60);
}

// Device, scene, picture size and warm-up come before the loop, because the library times the loop
// alone.
void BM_HouseViewFrame(benchmark::State& state) {
  std::string dir = tempDir();
  std::filesystem::create_directories(dir);
  FILE* f = std::fopen((dir + "/empty.json").c_str(), "w");
  std::fputs(R"({"objects": []})", f);
  std::fclose(f);
  Engine e(offscreen(dir));
  RenderService* r = RenderService::of(&e);
  std::string error;
  if (!r->ensureDevice(error)) {
    state.SkipWithError(("no GL: " + error).c_str());
    return;
  }
  buildHouse(e);
  // SZ is a width, and the height follows at 16:9: 1920 gives 1080.
  if (const char* size = std::getenv("SZ")) e.screenWidth = atoi(size), e.screenHeight = atoi(size) * 9 / 16;
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  r->readFrame(px, w, h, error);  // warm up: textures, buffers
  if (const char* shot = std::getenv("VETLA_BENCH_SHOT")) r->screenshot(shot, error);  // to look at
  for (auto _ : state) {
    r->drawOffscreen(error);
    // GL calls may return before the drawing is done. Waiting here puts the whole frame inside the
    // measured time.
    glFinish();
  }
  state.counters["drawCalls"] = r->stats.drawCalls;
  state.counters["instances"] = r->stats.instances;
  // kIsRate divides the count by the elapsed time: 300 frames in 6 s show as 50.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_HouseViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to a first rendered frame: the GL device, shaders, font, scene, one picture.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  std::string dir = tempDir();
  FILE* f = std::fopen((dir + "/empty.json").c_str(), "w");
  std::fputs(R"({"objects": []})", f);
  std::fclose(f);
  for (auto _ : state) {
    // Closed before the clock starts, so each round has to build the device again and the closing
    // itself is not counted.
    gfx::closeDevice();
    auto start = std::chrono::steady_clock::now();
    {
      // The engine is destroyed at the end of this block, before the clock is read, so its
      // shutdown is part of the figure.
      Engine e(offscreen(dir));
      buildHouse(e);
      std::vector<uint8_t> px;
      int w = 0, h = 0;
      std::string error;
      if (!RenderService::of(&e)->readFrame(px, w, h, error)) {
        state.SkipWithError(("no GL: " + error).c_str());
        break;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(dir);
}
// Manual time takes the value given to SetIterationTime, which leaves closeDevice out. The count
// is fixed at five instead of being worked out by the library.
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
