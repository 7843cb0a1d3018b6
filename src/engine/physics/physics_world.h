// The physics back end (Bullet): one per engine, registered as the service "physics".
// This header keeps Bullet out of its users (the navigation back end, scenario steps).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "platform/physics.h"

namespace vetla {

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  // The running engine's physics, or null.
  static PhysicsWorld* current();

  void physicsStep(float dt) override;
  void afterPhysicsStep() override;
  void sceneUnloaded() override;

  // Component hooks.
  void add(Collider* c);
  void remove(Collider* c);
  void changed(Collider* c);  // active flag or enabled switch flipped
  void add(Rigidbody* rb);
  void remove(Rigidbody* rb);
  void changed(Rigidbody* rb);
  void add(HingeJoint* j);
  void remove(HingeJoint* j);
  void changed(HingeJoint* j);

  // Brings new colliders and switched states into the world (the queries call it).
  void ensureReady();

  // Bodies.
  Vec3 velocity(const Rigidbody& rb);
  void setVelocity(Rigidbody& rb, Vec3 v);
  Vec3 angularVelocity(const Rigidbody& rb);
  void setAngularVelocity(Rigidbody& rb, Vec3 w);
  void addForce(Rigidbody& rb, Vec3 f, ForceMode mode, const Vec3* atPoint);
  void addTorque(Rigidbody& rb, Vec3 t, ForceMode mode);
  void applyKinematic(Rigidbody& rb);
  bool isSleeping(const Rigidbody& rb);
  void wakeUp(Rigidbody& rb);

  // Character capsule.
  // Moves the capsule and records the move in `last` (the capsule's own record) before its
  // hit callbacks run.
  int moveCharacter(CharacterController& cc, Vec3 displacement, CharacterMove& last);
  void setCharacterHeight(CharacterController& cc, float height);

  // Queries.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit);
  void ignore(Collider& a, Collider& b, bool ignore);
  bool ignoring(const Collider& a, const Collider& b);
  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Is the pair inside each other as of the last step (at least one of them a trigger)?
  bool touching(const Collider& a, const Collider& b) const;
  size_t triggerPairCount() const;
  std::vector<Physics::DebugRay>& rays();
  bool recordRays = false;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Routes Bullet's own allocations through these (null, null: back to malloc); for tests.
void setBulletAllocator(void* (*alloc)(size_t), void (*release)(void*));

// Triangles of a collider in world space (boxes, spheres and capsules are tessellated).
void appendColliderTriangles(const Collider& c, std::vector<Vec3>& verts, std::vector<int>& tris);

}  // namespace vetla
