// The six hide buttons' frame in the house (goal: all six together under 2 us a frame), shown and
// with two fingers on the screen that miss them: every touch tested against each button, no
// look-ups and no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "hiding/hidingPlaceButton.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

const char* kButtons[] = {"bedButton1",    "bedButton2",    "bedButton3",
                          "CoffinButton1", "CoffinButton2", "CarButton"};

struct House {
  std::unique_ptr<Engine> engine;
  std::vector<hidingPlaceButton*> buttons;

  explicit House(int fingers) {
    engine = bench::loadHouse("/tmp/vetla-hiding-bench-data");  // keeps the walkable mesh between runs
    World& w = engine->world();
    for (const char* name : kButtons) {
      GameObject* b = w.findPath(std::string("Interface/AllBedButtons/") + name);
      if (!b) continue;
      b->setActive(true);
      if (auto* h = b->getComponent<hidingPlaceButton>()) buttons.push_back(h);
    }
    // The stick and the look area in use: fingers down away from the buttons.
    auto* in = InputService::of(engine.get());
    for (int f = 1; f <= fingers; ++f) in->scriptTouch(f, {150.0f * f, 200}, TouchPhase::Began);
    engine->frame(1.0f / 60.0f);
    for (int f = 1; f <= fingers; ++f) in->scriptTouch(f, {150.0f * f, 200}, TouchPhase::Stationary);
    engine->frame(1.0f / 60.0f);
  }
};

void BM_HideButtonsFrame(benchmark::State& state) {
  House h(static_cast<int>(state.range(0)));
  if (h.buttons.size() != 6) {
    state.SkipWithError("the house lacks its six hide buttons");
    return;
  }
  for (auto _ : state)
    for (hidingPlaceButton* b : h.buttons) b->update();
}
BENCHMARK(BM_HideButtonsFrame)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
