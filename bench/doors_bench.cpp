// The door work of one frame in the house (goal: at most 20 us a frame): the door button's ray
// and tag match, and every openable's check of its own clips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "interaction/OpenCloseDoors.h"
#include "interaction/openDoors.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

struct House {
  std::unique_ptr<Engine> engine;
  openDoors* button = nullptr;
  std::vector<Openable*> openables;
  std::string why;

  House() {
    engine = bench::loadHouse("/tmp/vetla-doors-bench-data");  // keeps the walkable mesh between runs
    World& w = engine->world();
    for (Behaviour* b : std::vector<Behaviour*>(w.behaviours())) {
      if (auto* d = dynamic_cast<openDoors*>(b)) button = d;
      if (auto* op = dynamic_cast<Openable*>(b)) openables.push_back(op);
      b->setEnabled(false);
    }
    if (!button || openables.empty()) {
      why = "no door button or openables in the house";
      return;
    }
    // The player in his room, looking at his door from 2.5 units.
    if (GameObject* p = w.findPath("Rigs/Player")) {
      p->setActive(true);
      p->transform().setPosition({6.5f, 5.8f, 8.4f});
      p->transform().setEulerAngles({0, -90, 0});
    }
    for (int i = 0; i < 3; ++i) engine->frame(0.02f);
    button->start();
  }
};

void BM_DoorWorkOfAFrame(benchmark::State& state) {
  House h;
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.button->update();
  if (!h.button->openDoorButton || !h.button->openDoorButton->activeSelf()) {
    state.SkipWithError("the door button does not see the player's door");
    return;
  }
  for (auto _ : state) {
    h.button->update();
    for (Openable* o : h.openables) o->update();
  }
  state.counters["openables"] = static_cast<double>(h.openables.size());
}

}  // namespace

BENCHMARK(BM_DoorWorkOfAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
