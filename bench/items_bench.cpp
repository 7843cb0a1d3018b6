// The hand's frame in the house (goal: at most 3 us median): the view ray and the tag dispatch,
// looking at an item (the teddy on the SR2 dresser), at a target (the front door's plank)
// and at a bare wall, with the drop and hint steps that follow.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "interaction/pickUp.h"
#include "platform/settings.h"
#include "support/house_bench_support.h"

using namespace vetla;

namespace {

struct View {
  const char* what;
  Vec3 position;  // the player's body
  Vec3 euler;     // and his turn
  float pitch;    // the head's tilt, degrees down
  const char* expectTag;
};

// Standing before each, looking at it level.
const View kViews[] = {
    {"teddy (an item)", {-6, 5.8f, 3}, {0, 180, 0}, 15, "teddy"},
    {"plank (a target)", {0, 1.4f, -7.6f}, {0, 180, 0}, 0, "planka"},
    {"hall wall", {0, 1.4f, 5}, {0, 90, 0}, 0, nullptr},
};

struct House {
  std::unique_ptr<Engine> engine;
  pickUp* hand = nullptr;
  std::string why;

  explicit House(const View& v) {
    engine = bench::loadHouse("/tmp/vetla-items-bench-data");  // keeps the walkable mesh between runs
    World& w = engine->world();
    for (Behaviour* b : std::vector<Behaviour*>(w.behaviours())) {
      if (auto* h = dynamic_cast<pickUp*>(b)) hand = h;
      b->setEnabled(false);
    }
    if (!hand) {
      why = "no hand in the house";
      return;
    }
    if (GameObject* p = w.findPath("Rigs/Player")) {
      p->setActive(true);
      p->transform().setPosition(v.position);
      p->transform().setEulerAngles(v.euler);
    }
    if (GameObject* cam = w.findPath("Rigs/Player/CameraShakeAnim/Main Camera"))
      cam->transform().setLocalEulerAngles({v.pitch, 0, 0});
    for (int i = 0; i < 3; ++i) engine->frame(0.02f);
    hand->start();
  }
};

void BM_HandFrame(benchmark::State& state) {
  const View& v = kViews[state.range(0)];
  House h(v);
  if (!h.why.empty()) {
    state.SkipWithError(h.why.c_str());
    return;
  }
  h.hand->update();
  bool prompt = h.hand->pickUpButton && h.hand->pickUpButton->activeSelf();
  if (v.expectTag && !prompt) {
    state.SkipWithError((std::string("the hand does not see the ") + v.what).c_str());
    return;
  }
  for (auto _ : state) h.hand->update();
  state.SetLabel(v.what);
}

}  // namespace

BENCHMARK(BM_HandFrame)
    ->DenseRange(0, static_cast<int>(std::size(kViews)) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
