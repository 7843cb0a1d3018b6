// Sound speed: 32 playing sources mixed by OpenAL into memory, frame by frame, against the goal
// of under 5 % of one core. "core_percent" is CPU time over the sound's own duration.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "platform/audio.h"
#include "platform/scene.h"

using namespace vetla;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Bench {
  std::string dir;
  std::unique_ptr<Engine> engine;
  std::string why;

  explicit Bench(bool mix) {
    char tmpl[] = "/tmp/vetla-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir + "/sounds");
    std::filesystem::create_directories(dir + "/scenes");
    // A busy loop: noise through a filter plus a wavering tone, two seconds long.
    std::ofstream(dir + "/sounds/hum.sfx") << "length 2\nrate 22050\nvoice noise\n  lowpass 800\n  gain 0.3\n"
                                              "voice saw 110\n  vibrato 5 0.02\n  gain 0.2\n";
    std::string objects = R"({"name": "Camera", "components": [{"type": "AudioListener"}]})";
    for (int i = 0; i < 32; ++i) {
      float x = static_cast<float>(i % 8) * 3 - 10, z = static_cast<float>(i / 8) * 3 - 4;
      objects += R"(, {"name": "Source", "position": [)" + std::to_string(x) + ", 1, " + std::to_string(z) +
                 R"(], "components": [{"type": "AudioSource", "clip": "hum", "loop": true,
                 "spatial": true, "playWhenShown": true, "volume": 0.5}]})";
    }
    std::ofstream(dir + "/scenes/Sources.json") << R"({"objects": [)" + objects + "]}";
    EngineOptions o;
    o.contentDir = dir;
    o.dataDir = dir;
    o.echoLog = false;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    if (mix && !AudioService::of(engine.get())->useLoopback(44100, why)) return;
    engine->loadSceneNow("Sources");
    engine->frame(kFrame);
  }
  ~Bench() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// OpenAL's loopback mixes on the calling thread, so this thread's CPU time is all of it.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
void run(benchmark::State& state, F&& frame) {
  double cpu = 0;
  for (auto _ : state) {
    double t0 = threadSeconds();
    frame();
    cpu += threadSeconds() - t0;
  }
  // Each frame carries 1/60 s of sound.
  state.counters["core_percent"] = 100.0 * cpu / (static_cast<double>(state.iterations()) * kFrame);
}

// The whole sound frame: voices follow their objects, the listener its camera, OpenAL mixes.
void BM_Mix32Sources(benchmark::State& state) {
  Bench b(true);
  if (!b.why.empty()) {
    state.SkipWithError(b.why.c_str());
    return;
  }
  if (AudioService::of(b.engine.get())->liveVoices() != 32) {
    state.SkipWithError("the 32 sources are not playing");
    return;
  }
  run(state, [&] { b.engine->frame(kFrame); });
}
BENCHMARK(BM_Mix32Sources)->Unit(benchmark::kMicrosecond);

// The same frame with the recording back end of headless runs: what audio costs a test.
void BM_Record32Sources(benchmark::State& state) {
  Bench b(false);
  run(state, [&] { b.engine->frame(kFrame); });
}
BENCHMARK(BM_Record32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
