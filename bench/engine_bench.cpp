// Engine speed: idle frames, sequence resumes, finds and scene loads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "support/bench_engine.h"

using namespace vetla;

namespace {

// Times a frame, a pass over waiting sequences, a look-up by name and a scene load, on scenes
// generated as JSON. Each benchmark makes its own Bench and has writeScene put the file in its
// folder, with that set-up outside the timed loop. The object count given to writeScene is
// repeated as a literal in the name range and the per-item figures, so these must change together.
class idleBehaviour : public Behaviour {
 public:
  void update() override {}
  void fixedUpdate() override {}
  // Never finishes, so each resume leaves the sequence waiting again for the next pass.
  Sequence waitFrames() {
    for (;;) co_await nextFrame();
  }
  static void reflect(Fields<idleBehaviour>&) {}
};
VETLA_REGISTER(idleBehaviour);

struct Bench : vetla::bench::BenchEngine {
  std::string writeScene(int objects, bool withBehaviour) {
    std::string path = dir + "/bench.json";
    std::ofstream out(path);
    out << "{\"objects\": [\n";
    for (int i = 0; i < objects; ++i) {
      out << (i ? ",\n" : "") << "{\"name\": \"Obj" << i << "\", \"tag\": \"t" << (i % 50)
          << "\", \"position\": [" << i << ", 0, 1], \"rotation\": [0, " << (i % 360) << ", 0]";
      if (withBehaviour) out << ", \"components\": [{\"type\": \"idleBehaviour\"}]";
      out << "}";
    }
    out << "\n]}\n";
    return path;
  }
};

void BM_IdleFrame2000Behaviours(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeScene(2000, true));
  b.engine->frame(1.0f / 60);
  for (auto _ : state) b.engine->frame(1.0f / 60);
}
BENCHMARK(BM_IdleFrame2000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_ResumeWaitingSequences(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeScene(1000, true));
  b.engine->frame(1.0f / 60);
  for (GameObject* o : b.engine->world().objects()) {
    auto* ib = o->getComponent<idleBehaviour>();
    ib->startSequence(ib->waitFrames());
  }
  b.engine->frame(1.0f / 60);
  // Only the resume pass is timed: frame time minus an idle frame is measured separately.
  for (auto _ : state) {
    // No frame() runs in this loop, so the frame number the sequences wait on is moved by hand.
    ++b.engine->clock().frame;
    b.engine->scheduler().resumeDue();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  // Rate and invert together give time per resume: 200 passes of 1000 in 0.01 s make 50 ns.
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_FindByNameAmong5000(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeScene(5000, false));
  std::string names[64];
  // Built before timing starts. The stride spreads the names over the scene: Obj0, Obj79, up to
  // Obj4977, all of them present.
  for (int i = 0; i < 64; ++i) names[i] = "Obj" + std::to_string((i * 79) % 5000);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(find(names[i++ & 63]));
}
BENCHMARK(BM_FindByNameAmong5000);

void BM_LoadScene5000Objects(benchmark::State& state) {
  Bench b;
  std::string path = b.writeScene(5000, true);
  for (auto _ : state) b.engine->loadSceneNow(path);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
