// A whole day in the house, headless, as fast as it runs (goal: at least 200 times real time):
// the scene loads, the day opens, the player gets up and she patrols, hears and searches for
// two and a half minutes of game time at 60 frames a second. The counter "x_real_time" is game
// seconds per wall-clock second, load included. The argument is the "second pursuer" option:
// /0 without him (the default game), /1 with him walking the house too (goal: within 10 % of /0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "platform/settings.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDaySeconds = 150;

void BM_SimulatedDay(benchmark::State& state) {
  // The data folder keeps the walkable mesh and the clips between runs.
  const EngineOptions o = bench::houseOptions("/tmp/vetla-day-bench-data");
  // One warm-up load fills the caches, as a player's second start would find them.
  {
    Engine warm(o);
    warm.loadSceneNow("Scene");
  }
  for (auto _ : state) {
    Engine engine(o);
    // Written each run: the data folder is shared by both variants.
    Settings::setInt(keys::maniacOnOff, static_cast<int>(state.range(0)));
    engine.loadSceneNow("Scene");
    for (int f = 0; f < kDaySeconds * 60; ++f) engine.frame(kFrame);
    benchmark::DoNotOptimize(engine.clock().unscaledTime);
  }
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(kDaySeconds) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
