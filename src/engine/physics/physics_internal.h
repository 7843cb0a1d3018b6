// Bullet-side records of the physics back end; only files in engine/physics include this.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace vetla {

// Collision groups. Pairs are made only where one side can react: a dynamic body or a trigger.
enum : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,  // kinematic bodies and the character capsule
  kGroupTrigger = 8,
  kGroupSolid = kGroupDynamic | kGroupStatic | kGroupKinematic,
};

// Tags in btCollisionObject::getUserIndex saying what the user pointer holds.
enum : int { kTagCollider = 1, kTagBody = 2 };

// Bits in btCollisionObject::getUserIndex2, set as an object joins the world, so the pair
// callback reads them without following pointers.
enum : int { kPairTrigger = 1, kPairSimple = 2 };

struct BodySlot;
struct TriggerCheck;

// Whether an object carries any behaviour, remembered until a component is added or removed
// anywhere; most colliders have nobody to tell.
struct ListenerCache {
  uint64_t seen = ~uint64_t(0);  // the world's component changes when last looked
  bool any = false;
  bool stay = false;  // one of them has its own onTriggerStay
};

// The parts of a collider that, when changed, need a new shape or a new place in the world.
struct ColliderParams {
  Vec3 center;
  Vec3 dims;
  float extra = 0;
  bool trigger = false;
  bool enabled = true;
  bool operator==(const ColliderParams&) const = default;
};

struct ColliderSlot {
  // Read for every collider every step (the resting check): kept together in one cache line.
  const Transform* place = nullptr;  // its object's transform, for the resting check
  uint64_t sig = 0;
  BodySlot* part = nullptr;  // the body it is a solid part of (shape lives in the compound)
  int awake = 0;             // a trigger checks its pairs for this many more steps, then rests until moved
  bool wanted = false;       // enabled and active: belongs in the world
  bool inWorld = false;
  bool trigger = false;
  bool notified = false;   // shown, hidden or switched since its last sync
  bool character = false;  // the capsule: synced every step

  Collider* collider = nullptr;
  uint32_t id = 0;            // creation order; trigger events come in this order
  uint32_t epoch = 0;         // bumped when it leaves the world, so its old pairs end quietly
  BodySlot* owner = nullptr;  // the body whose object also hears its trigger events
  int childIndex = -1;
  btCollisionObject* object = nullptr;  // its own object: static solid, trigger or character
  btCollisionShape* shape = nullptr;
  btTriangleMesh* mesh = nullptr;
  ColliderParams params;
  Vec3 scale{1, 1, 1};
  ListenerCache listeners, ownerListeners;
  uint32_t stayStep = 0;  // the step whose stay answer is in wantsStayNow
  bool wantsStayNow = false;
};

struct BodySlot {
  Rigidbody* rb = nullptr;
  uint32_t id = 0;
  btRigidBody* body = nullptr;
  btCompoundShape* compound = nullptr;
  btSphereShape* placeholder = nullptr;  // a body with no solid collider still moves
  std::vector<ColliderSlot*> parts;
  uint64_t sig = 0;
  bool wanted = false;
  bool inWorld = false;
  bool dirty = true;  // parts changed: rebuild the compound
  bool kinematic = false;
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool useGravity = true, freezeRotation = false;
};

struct JointSlot {
  HingeJoint* joint = nullptr;
  btHingeConstraint* constraint = nullptr;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
  bool wanted = false;
};

struct TriggerPair {
  uint32_t a, b;  // collider ids, a < b
  uint32_t epochA, epochB;
  bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool sameKey(const TriggerPair& o) const { return a == o.a && b == o.b; }
};

enum class TriggerEvent : uint8_t { Enter, Stay, Exit };

struct PendingEvent {
  TriggerEvent kind;
  uint32_t a, b;
};

// Whether two objects' shapes meet (with the compound part indices that do), for objects whose
// shapes are boxes, spheres, capsules or bodies made of them; simpleTriggerShape tells which.
bool simpleTriggerShape(const btCollisionObject* o);
bool shapesMeet(const btCollisionObject* a, const btCollisionObject* b, int& indexA, int& indexB);

// Trigger pairs of simple shapes are answered by shapesMeet, straight into the step's pair list,
// instead of by contact manifolds; every other pair goes Bullet's way.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  TriggerDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& impl);
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  PhysicsWorld::Impl& impl;
};

// Bullet's dynamics world, less two scene-wide loops over what sleeps. A sleeping body has no
// velocity (Bullet zeroes it every step it sleeps), so its predicted motion is its place and
// damping leaves it still: only awake bodies are predicted. Kinematic bodies save their motion
// from the list of moving bodies instead of a walk over every collision object.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
        body->saveKinematicState(timeStep);
    }
  }
};

struct PhysicsWorld::Impl {
  Engine& engine;
  btDefaultCollisionConfiguration config;
  TriggerDispatcher dispatcher{&config, *this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btVector3 gravity{0, -9.81f, 0};

  std::vector<ColliderSlot*> colliders;  // live slots, creation order
  std::vector<ColliderSlot*> byId;       // id -> slot (null once gone)
  std::vector<BodySlot*> bodies;
  std::vector<JointSlot*> joints;
  uint32_t nextBodyId = 1;
  bool structureDirty = false;  // a body came or went: colliders look up their owners again
  bool pendingAdds = false;
  uint32_t syncSteps = 0;
  uint32_t pairSteps = 0;            // steps whose pairs were collected; never 0 once counted
  uint32_t joinedSinceOptimize = 0;  // objects that joined the world since the tree was rebuilt  // counts
                                     // steps for the periodic full sync of resting colliders

  std::vector<std::pair<btCollisionObject*, btCollisionObject*>> ignores;
  std::vector<TriggerPair> pairs, nextPairs;
  std::vector<TriggerPair> lastRaw;  // last step's pairs as they came, before sorting
  std::vector<PendingEvent> events;
  std::vector<Physics::DebugRay> rays;
  size_t rayCursor = 0;

  explicit Impl(Engine& e);
  ~Impl();

  // Keeps the world in step with the scene: owners, switches, shapes, moved objects.
  void resolveOwners();
  void prepare(bool moveObjects);
  void syncCollider(ColliderSlot* s, bool moveObjects);
  void syncBody(BodySlot* b, bool moveObjects);
  void syncJoint(JointSlot* j);
  void attachOwnObject(ColliderSlot* s);
  void leaveWorld(ColliderSlot* s);      // out of the world; its pairs end quietly
  void dropMembership(ColliderSlot* s);  // no longer a part of its body
  void rebuildBody(BodySlot* b);
  void addBodyToWorld(BodySlot* b);
  void removeBodyFromWorld(BodySlot* b, bool quiet);
  void destroyJointConstraint(JointSlot* j);
  btCollisionShape* makeShape(ColliderSlot* s);
  void freeShape(ColliderSlot* s);
  void forget(btCollisionObject* o);  // before an object is deleted: no ignore list keeps it
  void writeBack();
  void collectPairs();
  void notePair(const btCollisionObject* o0, const btCollisionObject* o1, int index0, int index1);
  void noteChecked(const btCollisionObject* o0, const btCollisionObject* o1, TriggerCheck& check);
  void pushPair(ColliderSlot* s0, ColliderSlot* s1);  // unless they move together
  bool wantsStay(ColliderSlot* s);
  bool findStayListener(ColliderSlot* s);  // a behaviour on its object (or its body's) takes stay calls
  void deliver();
  void wakeAround(const btCollisionObject* obj);
  void wakeTrigger(ColliderSlot* s);

  // Helpers.
  static bool present(const ColliderSlot* s) {
    return s->part ? s->childIndex >= 0 && s->part->inWorld : s->inWorld;
  }
  ColliderSlot* slotOf(const Collider* c) const { return static_cast<ColliderSlot*>(c->backendSlot()); }
  Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
  btCollisionObject* objectOf(const Collider& c) const;
  btTransform colliderWorld(const Collider& c) const;
  ColliderParams paramsOf(const Collider& c) const;
  void recordRay(Vec3 from, Vec3 to, bool hit);
};

uint64_t chainSignature(const GameObject& o);
inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat vt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace vetla
