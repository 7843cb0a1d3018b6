// Her physics step in the house while she chases the player (goal: at most 10 us): two ray
// casts and a handful of tag and name comparisons, no look-ups and no allocation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "enemies/EnemyAIVetla.h"
#include "engine/core/engine.h"
#include "platform/scene.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

struct House {
  std::unique_ptr<Engine> engine;
  EnemyAIVetla* v = nullptr;
  std::string why;

  House() {
    engine = bench::loadHouse("/tmp/vetla-enemy-bench-data");  // keeps the walkable mesh between runs
    GameObject* her = engine->world().findPath("Rigs/VetlaParent");
    v = her ? her->getComponent<EnemyAIVetla>() : nullptr;
    if (!v) {
      why = "no EnemyAIVetla on Rigs/VetlaParent";
      return;
    }
    // Only her cycle runs: the day opening and the senses would change what she does.
    for (Behaviour* b : std::vector<Behaviour*>(engine->world().behaviours()))
      if (b != v) b->setEnabled(false);
    v->setEnabled(true);
    GameObject* player = engine->world().findPath("Rigs/Player");
    if (player) {
      player->setActive(true);
      // In the hall in front of her, out of reach.
      Vec3 at = her->transform().position() + Vec3{0, 0, 8};
      player->transform().setPosition(at + Vec3{0, 1.4f, 0});
    }
    for (int i = 0; i < 10; ++i) engine->frame(0.02f);
    v->seePlayer = true;
    for (int i = 0; i < 10; ++i) {
      v->seePlayer = true;
      engine->frame(0.02f);
    }
    if (!v->vetlaIsFollow) why = "she did not start the chase";
  }
};

House& house() {
  static House h;
  return h;
}

void BM_EnemyStepChasing(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  long before = bench::allocations();
  long steps = 0;
  for (auto _ : state) {
    h.v->seePlayer = true;
    h.v->fixedUpdate();
    benchmark::DoNotOptimize(h.v->distance);
    ++steps;
  }
  state.counters["chasing"] = h.v->vetlaIsFollow ? 1 : 0;
  state.counters["allocs_per_step"] = steps ? double(bench::allocations() - before) / double(steps) : 0;
}
BENCHMARK(BM_EnemyStepChasing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same step while she investigates a noise: one scene-wide look-up for the marker.
void BM_EnemyStepInvestigating(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.v->vetlaIsFollow = h.v->huntPlayer = h.v->seePlayer = false;
  GameObject* marker = createObject("TempNavObjects(Clone)");
  marker->transform().setPosition({0, 0, 6});
  long before = bench::allocations();
  long steps = 0;
  for (auto _ : state) {
    h.v->vetlaHearObject = true;
    h.v->safeTimer = 0;
    h.v->fixedUpdate();
    benchmark::DoNotOptimize(h.v->distance);
    ++steps;
  }
  state.counters["allocs_per_step"] = steps ? double(bench::allocations() - before) / double(steps) : 0;
}
BENCHMARK(BM_EnemyStepInvestigating)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
