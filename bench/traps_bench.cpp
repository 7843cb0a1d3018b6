// A bear trap's frame in the house (goal: at most 2 us median): an armed trap lying in the hall
// (its by-name look-ups and its countdown), and the player's look at a trap that holds him (the
// trap ray, the button shown, the bar filling).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "mechanisms/BearTrap.h"
#include "mechanisms/seeBearTrap.h"
#include "platform/scene.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

struct House {
  std::unique_ptr<Engine> engine;
  BearTrap* trap = nullptr;
  seeBearTrap* look = nullptr;
  std::string why;

  House() {
    engine = bench::loadHouse("/tmp/vetla-traps-bench-data");  // keeps the walkable mesh between runs
    World& w = engine->world();
    for (Behaviour* b : std::vector<Behaviour*>(w.behaviours())) {
      if (auto* s = dynamic_cast<seeBearTrap*>(b)) look = s;
      b->setEnabled(false);
    }
    GameObject* player = w.findPath("Rigs/Player");
    if (!look || !player) {
      why = "no trap ray or player in the house";
      return;
    }
    player->setActive(true);
    player->transform().setPosition({0, 1.45f, 0.4f});
    player->transform().setEulerAngles({0, 0, 0});
    if (GameObject* cam = w.findPath("Rigs/Player/CameraShakeAnim/Main Camera"))
      cam->transform().setLocalEulerAngles({60, 0, 0});
    GameObject* copy = instantiate(loadPrefab("bearTrap"), {0, 0.05f, 1.6f}, Quat());
    trap = copy ? copy->getComponent<BearTrap>() : nullptr;
    if (!trap) {
      why = "no trap template";
      return;
    }
    trap->setEnabled(false);
    for (int i = 0; i < 60; ++i) engine->frame(0.02f);
    trap->start();
    look->start();
  }
};

House& house() {
  static House h;
  return h;
}

void BM_ArmedTrapFrame(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.trap->timer = 1e9f;  // never runs out while measured
  for (auto _ : state) h.trap->update();
}

void BM_LookAtHeldTrap(benchmark::State& state) {
  House& h = house();
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.trap->gameObject().setTag("BearTrapActivated");
  h.look->update();
  if (!h.look->button || !h.look->button->isEnabled()) {
    state.SkipWithError("the trap ray does not see the trap");
    return;
  }
  for (auto _ : state) {
    h.look->destroyTrap = false;  // the hold is not measured: it would free the player
    h.look->update();
  }
  h.trap->gameObject().setTag("beartrap");
}

}  // namespace

BENCHMARK(BM_ArmedTrapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookAtHeldTrap)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
