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
  // One more day with the frame profile attached: where the day's time goes, in ms a day, so
  // the two variants can be told apart by part (behaviours, each back end's step, queries).
  {
    Engine engine(o);
    Settings::setInt(keys::maniacOnOff, static_cast<int>(state.range(0)));
    engine.loadSceneNow("Scene");
    FrameProfile prof;
    engine.setProfile(&prof);
    for (int f = 0; f < kDaySeconds * 60; ++f) engine.frame(kFrame);
    engine.setProfile(nullptr);
    auto ms = [](double s) { return benchmark::Counter(s * 1e3); };
    state.counters["p_update_ms"] = ms(prof.update);
    state.counters["p_fixed_ms"] = ms(prof.fixedUpdate);
    state.counters["p_rays_ms"] = ms(prof.rays);
    state.counters["p_paths_ms"] = ms(prof.pathQueries);
    state.counters["p_triggers_ms"] = ms(prof.triggerPairs);
    for (size_t i = 0; i < prof.names.size(); ++i) {
      const double t = (i < prof.step.size() ? prof.step[i] : 0) +
                       (i < prof.afterStep.size() ? prof.afterStep[i] : 0) +
                       (i < prof.late.size() ? prof.late[i] : 0);
      if (t > 1e-4) state.counters[std::string("p_") + prof.names[i] + "_ms"] = ms(t);
    }
  }
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(kDaySeconds) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
