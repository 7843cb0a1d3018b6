// Her eye's sight test in the house (goal: at most 5 us a frame): one projection, one line cast
// against the house's colliders and a few comparisons, with no look-ups and no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "engine/core/engine.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

struct House {
  std::unique_ptr<Engine> engine;
  EnemyEye* eye = nullptr;
  EnemyAIVetla* her = nullptr;
  std::string why;

  // She stands in the ground hall facing north; the player stands at `player`.
  explicit House(Vec3 player) {
    engine = bench::loadHouse("/tmp/vetla-senses-bench-data");  // keeps the walkable mesh between runs
    World& w = engine->world();
    GameObject* root = w.findPath("Rigs/VetlaParent");
    GameObject* eyes = w.findPath("Rigs/VetlaParent/animationHolder/VetlaBody/Hips/Spine/Neck/VetlaEyes");
    her = root ? root->getComponent<EnemyAIVetla>() : nullptr;
    eye = eyes ? eyes->getComponent<EnemyEye>() : nullptr;
    if (!her || !eye) {
      why = "no EnemyAIVetla or EnemyEye in the house";
      return;
    }
    // Nothing else runs: the test below calls the eye itself.
    for (Behaviour* b : std::vector<Behaviour*>(w.behaviours())) b->setEnabled(false);
    eye->setEnabled(true);
    root->transform().setPosition({0, 0, -6});
    if (GameObject* p = w.findPath("Rigs/Player")) {
      p->setActive(true);
      p->transform().setPosition(player);
    }
    for (int i = 0; i < 5; ++i) engine->frame(0.02f);
  }
};

void run(benchmark::State& state, Vec3 player, bool seen) {
  House h(player);
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.her->seePlayer = !seen;
  h.eye->see();
  if (h.her->seePlayer != seen) {
    state.SkipWithError(seen ? "she does not see the player" : "she sees through the wall");
    return;
  }
  for (auto _ : state) {
    h.eye->see();
    benchmark::DoNotOptimize(h.her->seePlayer);
  }
}

// Down the hall, 8 units ahead: the line reaches the player's eye.
void BM_EyeSeesThePlayerInTheHall(benchmark::State& state) { run(state, {0, 1.4f, 2}, true); }
// In the living room behind the wall: the line stops at the wall.
void BM_EyeBlockedByAWall(benchmark::State& state) { run(state, {-9.5f, 1.4f, -3}, false); }

}  // namespace

BENCHMARK(BM_EyeSeesThePlayerInTheHall);
BENCHMARK(BM_EyeBlockedByAWall);
BENCHMARK_MAIN();
