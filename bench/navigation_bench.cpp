// Navigation speed: building the walkable mesh of a house-sized fixture (fresh and from the
// cache), and one agent's update.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/navigation/nav_world.h"
#include "platform/navigation.h"
#include "support/bench_engine.h"

using namespace vetla;

namespace {

// Times the walkable mesh's rebuild and an agent's step on a generated two-floor house. Both mesh
// benchmarks call the same rebuild(), and only the cleared cacheDir sets them apart. Their
// counters check lastBuildKind after the loop, so a run whose last rebuild went the other way
// reports 0.
struct Bench : vetla::bench::BenchEngine {
  NavigationWorld& nav() { return *static_cast<NavigationWorld*>(engine->service("navigation")); }
  // Two floors of 40 x 40 (the upper one 3.3 up) with 150 boxes of furniture on each.
  std::string writeHouse(bool withAgent) {
    // The fixed seed repeats the same house on each run. Adding or reordering draws moves the
    // furniture, and timings then no longer compare with earlier ones.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-18, 18), size(0.4f, 2.0f);
    std::string path = dir + "/house.json";
    std::ofstream out(path);
    auto num = [](float f) { return std::to_string(f); };
    out << R"({"objects": [{"name": "Settings", "components": [{"type": "NavMeshSettings"}]},
      {"name": "Floor1", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40], "navStatic": true}]},
      {"name": "Floor2", "position": [0, 3.15, 0], "components": [{"type": "BoxCollider", "size": [40, 0.3, 40], "navStatic": true}]})";
    for (int i = 0; i < 300; ++i) {
      // These are the floors' top faces: -0.5 + 0.5 = 0 and 3.15 + 0.15 = 3.3.
      float base = i < 150 ? 0.0f : 3.3f;
      // Drawn once because the centre needs it too: a box 1.2 high upstairs is centred at 3.9 and
      // stands on 3.3.
      float h = size(rng);
      out << ",\n{\"name\": \"F" << i << "\", \"position\": [" << num(pos(rng)) << ", "
          << num(base + h * 0.5f) << ", " << num(pos(rng))
          << "], \"components\": [{\"type\": \"BoxCollider\", \"size\": [" << num(size(rng)) << ", " << num(h)
          << ", " << num(size(rng)) << "], \"navStatic\": true}]}";
    }
    if (withAgent)
      out << R"(, {"name": "Vetla", "position": [-19, 3.3, -19], "components": [{"type": "NavMeshAgent", "speed": 2}]})";
    out << "\n]}\n";
    return path;
  }
};

void BM_BuildHouseMesh(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeHouse(false));
  // Loading has already built the mesh once, so without this the rebuilds could take it from the
  // cache.
  b.nav().cacheDir.clear();
  for (auto _ : state) b.nav().rebuild();
  state.counters["built"] = Navigation::lastBuildKind() == 1;
}
BENCHMARK(BM_BuildHouseMesh)->Unit(benchmark::kMillisecond);

void BM_LoadHouseMeshFromCache(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeHouse(false));  // builds once and keeps it
  for (auto _ : state) b.nav().rebuild();
  state.counters["from_cache"] = Navigation::lastBuildKind() == 2;
}
BENCHMARK(BM_LoadHouseMeshFromCache)->Unit(benchmark::kMillisecond);

// One agent walking the upper floor corner to corner and back; the step is the agent's update.
void BM_OneAgentUpdate(benchmark::State& state) {
  Bench b;
  b.engine->loadSceneNow(b.writeHouse(true));
  // Nothing here checks for null, so the scene must be written with its agent.
  NavMeshAgent* agent = b.engine->world().find("Vetla")->getComponent<NavMeshAgent>();
  Vec3 ends[2] = {{18, 3.3f, 18}, {-18, 3.3f, -18}};
  int leg = 0;
  agent->setDestination(ends[0]);
  b.nav().physicsStep(0.02f);
  for (auto _ : state) {
    // Distance alone would turn the agent while it still walks the last unit, so it must also have
    // stopped. The first turn makes leg 1 and heads for ends[1], the second goes back to ends[0].
    if (agent->velocity() == Vec3{} && agent->remainingDistance() < 1) agent->setDestination(ends[++leg & 1]);
    b.nav().physicsStep(0.02f);
  }
  state.counters["legs"] = leg;
}
BENCHMARK(BM_OneAgentUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
