// Physics speed: ray casts among many colliders, and a busy step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "support/bench_engine.h"

using namespace vetla;

namespace {

// Times ray casts and whole physics steps in a generated room. load() writes the scene, loads it
// and runs one frame before a benchmark starts timing. The ray benchmark asks for furniture only,
// while the step benchmark adds loose boxes and triggers and drives the physics service directly,
// without the rest of the frame.
struct Bench : vetla::bench::BenchEngine {
  PhysicsWorld& physics() { return *static_cast<PhysicsWorld*>(engine->service("physics")); }
  // A 40 x 40 room: floor, `statics` boxes of furniture, `bodies` loose boxes, `triggers` volumes.
  void load(int statics, int bodies, int triggers) {
    // One generator serves all three groups in turn. Furniture is drawn first, so both benchmarks
    // get the same 500 statics, and changing that count also moves the bodies and triggers.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-19, 19), size(0.3f, 2.0f), height(0, 3);
    std::string path = dir + "/bench.json";
    std::ofstream out(path);
    out << R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
    auto num = [](float f) { return std::to_string(f); };
    // The floor counts as one static, so 500 means 499 pieces here. Those with i divisible by 3
    // are spheres, the others boxes.
    for (int i = 0; i < statics - 1; ++i)
      out << ",\n{\"name\": \"S" << i << "\", \"position\": [" << num(pos(rng)) << ", " << num(height(rng))
          << ", " << num(pos(rng)) << "], \"rotation\": [0, " << (i * 37 % 360)
          << ", 0], \"components\": [{\"type\": "
          << (i % 3 ? "\"BoxCollider\", \"size\": [" + num(size(rng)) + ", " + num(size(rng)) + ", " +
                          num(size(rng)) + "]"
                    : "\"SphereCollider\", \"radius\": " + num(size(rng) * 0.5f))
          << "}]}";
    // Halving the position keeps bodies within 9.5 of the middle. Their centres start 4 to 7 up,
    // while furniture tops stay below 4, so they have room to fall.
    for (int i = 0; i < bodies; ++i)
      out << ",\n{\"name\": \"B" << i << "\", \"position\": [" << num(pos(rng) * 0.5f) << ", "
          << num(4 + height(rng)) << ", " << num(pos(rng) * 0.5f)
          << "], \"components\": [{\"type\": \"BoxCollider\", \"size\": [0.4, 0.4, 0.4]}, {\"type\": "
             "\"Rigidbody\"}]}";
    for (int i = 0; i < triggers; ++i)
      out << ",\n{\"name\": \"T" << i << "\", \"position\": [" << num(pos(rng)) << ", 1, " << num(pos(rng))
          << "], \"components\": [{\"type\": \"BoxCollider\", \"size\": [2, 2, 2], \"isTrigger\": true}]}";
    out << "\n]}\n";
    // The stream is still in scope during the load, so it must be closed first or the end of the
    // file could remain in its buffer.
    out.close();
    engine->loadSceneNow(path);
    engine->frame(1.0f / 60);
  }
};

void BM_Raycast5UnitsAmong500Colliders(benchmark::State& state) {
  Bench b;
  b.load(500, 0, 0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-18, 18), h(0.2f, 2.5f), dir(-1, 1);
  Vec3 origins[256], dirs[256];
  // Rays are prepared here to keep random numbers and normalizing out of the timing. Scaling y by
  // 0.3 makes most of them fairly level.
  for (int i = 0; i < 256; ++i) {
    origins[i] = {pos(rng), h(rng), pos(rng)};
    dirs[i] = Vec3{dir(rng), dir(rng) * 0.3f, dir(rng)}.normalized();
  }
  int i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // A hit adds 1. The mask walks the 256 rays in a circle, which works because 256 is a power of
    // two.
    hits += Physics::raycast(origins[i & 255], dirs[i & 255], hit, 5.0f);
    ++i;
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast5UnitsAmong500Colliders);

// Bodies are dropped again every 150 steps, so most steps have them falling and landing.
void BM_StepWith500Static60Dynamic150Triggers(benchmark::State& state) {
  Bench b;
  b.load(500, 60, 150);
  PhysicsWorld& p = b.physics();
  std::vector<Transform*> bodies;
  std::vector<Vec3> starts;
  for (GameObject* o : b.engine->world().objects())
    if (o->getComponent<Rigidbody>()) {
      // These pointers are used throughout the loop, so the scene must stay loaded until it ends.
      bodies.push_back(&o->transform());
      starts.push_back(o->transform().position());
    }
  int n = 0;
  for (auto _ : state) {
    // At 0.02 s a step, 150 steps are 3 s of simulated time. Putting the bodies back is left out
    // of the timing.
    if (++n % 150 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->setPosition(starts[i]);
      state.ResumeTiming();
    }
    p.physicsStep(0.02f);
    p.afterPhysicsStep();
  }
  state.counters["trigger_pairs"] = static_cast<double>(p.triggerPairCount());
}
BENCHMARK(BM_StepWith500Static60Dynamic150Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
