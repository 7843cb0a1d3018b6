// The player's body and the day's per-frame watchers in the house: the controller's physics
// step (goal: at most 20 us: movement, capsule move, ground probe), and every per-frame
// behaviour of the first day's work together (goal: at most 50 us a frame). Both report the
// heap allocations they made per iteration, which must be none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "audio/ambience.h"
#include "audio/background_sound.h"
#include "audio/music_fades.h"
#include "daycycle/fall_helpers.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/core/engine.h"
#include "engine/core/input_state.h"
#include "platform/scene.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"
#include "player/player_crawl.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

// The house after the first day's opening, the player standing in the upper hall, her cycle off.
struct House {
  std::unique_ptr<Engine> engine;
  FPSControllerNEW* fps = nullptr;
  std::vector<Behaviour*> perFrame;  // this work's behaviours with a frame update
  std::string why;

  House() {
    engine = bench::loadHouse("/tmp/vetla-player-bench-data");  // keeps the walkable mesh between runs
    for (int i = 0; i < 1300 && !(fps && fps->isActiveAndEnabled()); ++i) {  // about 22 s
      engine->frame(1.0f / 60.0f);
      if (GameObject* p = engine->world().findPath("Rigs/Player")) fps = p->getComponent<FPSControllerNEW>();
    }
    if (!fps || !fps->isActiveAndEnabled()) {
      why = "the player did not get up";
      return;
    }
    if (GameObject* her = engine->world().findPath("Rigs/VetlaParent"))
      if (auto* v = her->getComponent<EnemyAIVetla>()) v->setEnabled(false);
    // The upper hall runs the house's depth: room to walk up and down it.
    fps->transform().setPosition({0, 4.4f + 1.45f, 0});
    for (int i = 0; i < 10; ++i) engine->frame(0.02f);
    for (Behaviour* b : engine->world().behaviours()) {
      if (!b->isActiveAndEnabled()) continue;
      if (dynamic_cast<startNewDay*>(b) || dynamic_cast<InputController*>(b) ||
          dynamic_cast<playerCrawl*>(b) || dynamic_cast<lookController*>(b) ||
          dynamic_cast<backgroundSound*>(b) || dynamic_cast<fadeMusic*>(b) ||
          dynamic_cast<FadeNightSound*>(b) || dynamic_cast<fadecrickers*>(b) ||
          dynamic_cast<WaterMovement*>(b) || dynamic_cast<playerFallingSound*>(b))
        perFrame.push_back(b);
    }
  }

  // Walks forward and back along the hall, a couple of seconds each way.
  void stick(long i) {
    float v = (i / 100) % 2 == 0 ? 1.0f : -1.0f;
    engine->input().holdAxis(InputState::axisIndex("Vertical"), v);
    engine->input().holdAxis(InputState::axisIndex("Mouse X"), 0.3f);
  }
};

House& house() {
  static House h;
  return h;
}

void BM_PlayerControllerStep(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  long i = 0;
  h.stick(0);
  h.fps->fixedUpdate();  // warm
  long inCalls = 0;      // only what the step itself allocates, not the harness
  for (auto _ : state) {
    if (++i % 100 == 0) h.stick(i);
    long before = bench::allocations();
    h.fps->fixedUpdate();
    inCalls += bench::allocations() - before;
    benchmark::DoNotOptimize(h.fps->PlayerIsGrounded);
  }
  double allocs = static_cast<double>(inCalls) / static_cast<double>(i ? i : 1);
  state.counters["allocs_per_step"] = allocs;
  state.counters["grounded"] = h.fps->PlayerIsGrounded ? 1 : 0;
}
BENCHMARK(BM_PlayerControllerStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame's worth: every frame update of this work's behaviours in the house, plus the
// controller's step (a 60 Hz frame holds about one 50 Hz step).
void BM_PlayerAndDayFrame(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  long i = 0;
  h.stick(0);
  for (Behaviour* b : h.perFrame) b->update();  // warm
  long inCalls = 0;                             // only what the calls themselves allocate, not the harness
  for (auto _ : state) {
    if (++i % 100 == 0) h.stick(i);
    long before = bench::allocations();
    for (Behaviour* b : h.perFrame) b->update();
    h.fps->fixedUpdate();
    inCalls += bench::allocations() - before;
  }
  double allocs = static_cast<double>(inCalls) / static_cast<double>(i ? i : 1);
  state.counters["allocs_per_frame"] = allocs;
  state.counters["behaviours"] = static_cast<double>(h.perFrame.size());
}
BENCHMARK(BM_PlayerAndDayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
