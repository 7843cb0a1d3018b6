// Steady physics steps (bodies at rest and moving, triggers with visitors, a walking capsule,
// ray casts) must not allocate: neither through operator new nor through Bullet's allocator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"

namespace {
void* countedAlloc(size_t n) {
  vetla::test::countAllocation();
  return std::malloc(n ? n : 1);
}
void countedFree(void* p) { std::free(p); }
}  // namespace

using namespace vetla;

namespace {
// Walks in a circle through a trigger and casts the rays a player and an enemy cast each step.
class busyWalker : public Behaviour {
 public:
  int step = 0;
  int hits = 0;
  void fixedUpdate() override {
    auto* cc = gameObject().getComponent<CharacterController>();
    float a = static_cast<float>(step++) * 0.05f;
    cc->move(Vec3{std::cos(a), -1.0f, std::sin(a)} * 0.1f);
    RaycastHit hit;
    if (Physics::raycast(transform().position(), {0, -1, 0}, hit, 5.0f, kAllLayers)) ++hits;
    hits += Physics::linecast(transform().position(), {0, 1, 8});
  }
  void onTriggerStay(Collider&) override { ++hits; }
  static void reflect(Fields<busyWalker>&) {}
};
VETLA_REGISTER(busyWalker);
}  // namespace

using vetla::test::EngineTest;
TEST_F(EngineTest, SteadyPhysicsStepsDoNotAllocate) {
  setBulletAllocator(countedAlloc, countedFree);
  std::string objects =
      R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Zone", "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true}]},
    {"name": "Player", "tag": "Player", "position": [0, 1.1, 2], "components": [{"type": "CharacterController"}, {"type": "busyWalker"}]})";
  for (int i = 0; i < 20; ++i)
    objects += R"(, {"name": "Box", "position": [)" + std::to_string(i % 5 * 1.5 + 5) + ", " +
               std::to_string(0.5 + i / 5) +
               R"(, 5], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})";
  // A body that never rests: it bounces in a trigger box of its own.
  objects +=
      R"(, {"name": "Spinner", "position": [-5, 3, -5], "components": [{"type": "SphereCollider", "radius": 0.3},
    {"type": "Rigidbody", "useGravity": false}]},
    {"name": "Cage", "position": [-5, 3, -5], "components": [{"type": "BoxCollider", "size": [3, 3, 3], "isTrigger": true}]})";
  loadScene("{\"objects\": [" + objects + "]}");
  frames(60 * 3);  // boxes settle, caches grow to size
  get<Rigidbody>("Spinner")->setAngularVelocity({0, 3, 0});
  frames(30);
  long before = test::allocations();
  frames(60);
  get<Rigidbody>("Spinner")->setAngularVelocity({0, 3, 0});
  frames(60);
  EXPECT_EQ(test::allocations() - before, 0);
  setBulletAllocator(nullptr, nullptr);
}
