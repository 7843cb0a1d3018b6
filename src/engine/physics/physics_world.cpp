/*
 * Keeps a Bullet world in step with the scene's colliders, rigidbodies and hinge joints, and turns
 * trigger overlaps into enter, stay and exit calls. Components are registered as slots and marked
 * as changed; prepare then brings Bullet up to date, first owners, then colliders, bodies and
 * joints, since each stage relies on the one before. A step runs prepare, the simulation, the copy
 * of poses back to transforms and the pair comparison, which only queues events; afterPhysicsStep
 * delivers them. Pairs and events name colliders by id and epoch, so they outlive the slots they
 * speak of.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_internal.h"
#include "platform/log.h"

namespace vetla {

namespace {
// The engine that gCachedWorld was looked up for. current() searches the services by name only
// when the running engine differs from this one.
Engine* gCachedEngine = nullptr;
PhysicsWorld* gCachedWorld = nullptr;

// Registration happens as a side effect of initialising this constant, before main runs, so
// nothing needs to read its value.
[[maybe_unused]] const bool gRegistered = registerServiceMaker(
    100, "physics",
    [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<PhysicsWorld>(e); });

// Only asked of components that hold a slot: a destroyed one leaves its slot at the destroy
// call (onDestroyed), so a slot's component is always alive and its handle need not be looked up.
bool activeIn(const Component* c) {
  return c->gameObject().activeInHierarchy() && !c->gameObject().destroyed();
}

bool wantedCollider(const Collider* c) { return c->enabled && activeIn(c); }

// The pose leaves scale out: a btTransform here carries rotation and position only, and scale is
// built into the shapes by makeShape.
btTransform worldOf(const GameObject& o) {
  return btTransform(bt(o.transform().rotation()), bt(o.transform().position()));
}

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

// Changes whenever a write here or above, or a new parent, may have moved the object (never 0,
// the value of a slot not yet seen).
uint64_t signatureOf(const Transform& t) { return (uint64_t{t.worldVersion()} << 1) | 1; }
// Callers compare this for equality with the value stored at the last sync. Version 5 gives 11 and
// version 0 gives 1, so the low bit keeps even a fresh transform apart from 0.
uint64_t chainSignature(const GameObject& o) { return signatureOf(o.transform()); }

// ---- the service ----

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  gCachedEngine = &engine;
  gCachedWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
  impl_.reset();
  // Another world may have taken over the cache since, so it is cleared only while it still points
  // here.
  if (gCachedWorld == this) {
    gCachedWorld = nullptr;
    gCachedEngine = nullptr;
  }
}

// Returns null when no engine is running. The result of a lookup is kept even when it is null,
// until the engine changes.
PhysicsWorld* PhysicsWorld::current() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  if (e != gCachedEngine) {
    gCachedEngine = e;
    gCachedWorld = static_cast<PhysicsWorld*>(e->service("physics"));
  }
  return gCachedWorld;
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  world.setGravity(gravity);
  // Bullet then refreshes the bounds of active objects only. Anything asleep or static that is
  // moved by hand needs its own updateSingleAabb call, as in syncCollider and syncBody.
  world.setForceUpdateAllAabbs(false);
  colliders.reserve(1024);
  pairs.reserve(512);
  nextPairs.reserve(512);
  lastRaw.reserve(512);
  events.reserve(512);
  byId.push_back(nullptr);  // id 0 is never used
}

// The order matters: constraints refer to bodies, so joints go first, and leaveWorld writes to the
// body a collider is part of, so colliders go before bodies.
PhysicsWorld::Impl::~Impl() {
  for (JointSlot* j : joints) {
    destroyJointConstraint(j);
    delete j;
  }
  for (ColliderSlot* s : colliders) {
    leaveWorld(s);
    delete s->object;
    freeShape(s);
    delete s;
  }
  for (BodySlot* b : bodies) {
    removeBodyFromWorld(b, true);
    delete b->body;
    delete b->compound;
    delete b->placeholder;
    delete b;
  }
}

void PhysicsWorld::physicsStep(float dt) {
  Impl& m = *impl_;
  m.prepare(true);
  // Zero substeps puts Bullet in variable step mode: it advances once by exactly dt, with no
  // leftover time carried over and no interpolation.
  m.world.stepSimulation(dt, 0, dt);
  m.writeBack();
  ProfileScope timed(profileSlot(m.engine, &FrameProfile::triggerPairs));
  m.collectPairs();
}

void PhysicsWorld::afterPhysicsStep() { impl_->deliver(); }

void PhysicsWorld::sceneUnloaded() {
  // Everything leaves with the scene: no leave events for it.
  impl_->pairs.clear();
  // This has to go together with pairs. If it stayed, an identical list in the next step would
  // count as unchanged and the enter events for it would never be queued.
  impl_->lastRaw.clear();
  impl_->events.clear();
}

// Brings changes in between steps, so that calls such as setVelocity find a newly added body in
// the world. Passing false leaves script moves of objects already in the world for the next step,
// except for characters.
void PhysicsWorld::ensureReady() { impl_->prepare(false); }

// ---- registration ----

void PhysicsWorld::add(Collider* c) {
  auto* s = new ColliderSlot();
  s->collider = c;
  s->notified = true;  // synced at the next step
  s->character = c->shape() == ColliderShape::Character;
  s->place = &c->transform();
  // The id is the index into byId. That list only grows, so an id is never given out twice and an
  // old pair cannot end up naming a newer collider.
  s->id = static_cast<uint32_t>(impl_->byId.size());
  impl_->byId.push_back(s);
  impl_->colliders.push_back(s);
  impl_->colliderSlots.set(*c, s);
  impl_->structureDirty = true;
}

void PhysicsWorld::remove(Collider* c) {
  Impl& m = *impl_;
  ColliderSlot* s = m.slotOf(c);
  if (!s) return;
  m.leaveWorld(s);
  // Kept in a local because dropMembership clears s->part, and the body still has to be rebuilt
  // without this shape.
  BodySlot* part = s->part;
  m.dropMembership(s);
  if (part) m.rebuildBody(part);  // before the shape goes, so the compound never holds it
  m.forget(s->object);
  delete s->object;
  s->object = nullptr;
  m.freeShape(s);
  // The entry is emptied, not erased: erasing would shift every later id, and pending events rely
  // on finding null for a collider that is gone.
  m.byId[s->id] = nullptr;
  m.colliders.erase(std::find(m.colliders.begin(), m.colliders.end(), s));
  m.colliderSlots.clear(*c);
  delete s;
}

// Switching off takes effect at once, while joining waits for the next prepare. A collider hidden
// and shown again between two steps has therefore still left, and its epoch shows it.
void PhysicsWorld::changed(Collider* c) {
  if (ColliderSlot* s = impl_->slotOf(c)) {
    s->notified = true;
    if (!wantedCollider(c)) impl_->leaveWorld(s);
    impl_->pendingAdds = true;
  }
}

void PhysicsWorld::add(Rigidbody* rb) {
  auto* b = new BodySlot();
  b->rb = rb;
  b->id = impl_->nextBodyId++;
  b->kinematic = rb->isKinematic;
  // There is no motion state, so poses are read from and written to the body directly, in
  // writeBack and syncBody.
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, nullptr);
  // False builds the compound without its own tree of child bounds.
  b->compound = new btCompoundShape(false);
  b->placeholder = new btSphereShape(0.01f);
  // The small sphere stands in while the body has no shape of its own. addBodyToWorld recognises
  // it by pointer and lets such a body collide with nothing.
  info.m_collisionShape = b->placeholder;
  b->body = new btRigidBody(info);
  b->body->setUserPointer(b);
  b->body->setUserIndex(kTagBody);
  impl_->bodySlots.set(*rb, b);
  impl_->bodies.push_back(b);
  // Colliders on this object or below it may now belong to the new body, so owners must be worked
  // out again.
  impl_->structureDirty = true;
}

void PhysicsWorld::remove(Rigidbody* rb) {
  Impl& m = *impl_;
  BodySlot* b = m.slotOf(rb);
  if (!b) return;
  // A constraint holds references to both of its bodies, so each joint that uses this one at
  // either end must lose its constraint before the body is deleted. The joint slot stays and can
  // be built again.
  for (JointSlot* j : m.joints)
    if (j->a == b || j->b == b) m.destroyJointConstraint(j);
  for (ColliderSlot* s : m.colliders) {
    if (s->part == b) {
      m.dropMembership(s);
      m.freeShape(s);  // it was shaped for a body; it becomes static with a fresh shape
    }
    // Triggers and characters can have this body as owner without being parts of it, so the
    // pointer is cleared for them as well.
    if (s->owner == b) s->owner = nullptr;
  }
  m.removeBodyFromWorld(b, true);
  m.forget(b->body);
  delete b->body;
  delete b->compound;
  delete b->placeholder;
  m.bodies.erase(std::find(m.bodies.begin(), m.bodies.end(), b));
  m.bodySlots.clear(*rb);
  delete b;
  m.structureDirty = true;
}

void PhysicsWorld::changed(Rigidbody* rb) {
  if (BodySlot* b = impl_->slotOf(rb)) {
    // Not quiet: the parts' epochs move on, so their trigger pairs end without exit events.
    if (!activeIn(rb)) impl_->removeBodyFromWorld(b, false);
    impl_->pendingAdds = true;
  }
}

// The constraint is not built yet. syncJoint makes it once the bodies it needs are in the world.
void PhysicsWorld::add(HingeJoint* j) {
  auto* s = new JointSlot();
  s->joint = j;
  impl_->jointSlots.set(*j, s);
  impl_->joints.push_back(s);
  impl_->pendingAdds = true;
}

void PhysicsWorld::remove(HingeJoint* j) {
  JointSlot* s = impl_->slotOf(j);
  if (!s) return;
  impl_->destroyJointConstraint(s);
  impl_->joints.erase(std::find(impl_->joints.begin(), impl_->joints.end(), s));
  impl_->jointSlots.clear(*j);
  delete s;
}

void PhysicsWorld::changed(HingeJoint* j) {
  if (JointSlot* s = impl_->slotOf(j)) {
    if (!activeIn(j)) impl_->destroyJointConstraint(s);
    impl_->pendingAdds = true;
  }
}

// ---- keeping the world in step with the scene ----

namespace {
// Walks from the object itself up through its parents and takes the nearest rigidbody that is
// alive and registered. One that is not is passed over and the search goes on above it.
BodySlot* bodyFor(const PhysicsWorld::Impl& m, const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (auto* rb = g->getComponent<Rigidbody>())
      if (BodySlot* b = rb->alive() ? m.slotOf(rb) : nullptr) return b;
  return nullptr;
}
}  // namespace

// Gives each collider two links. owner is the nearest body above it, whatever the collider's kind;
// part is that same body, but only for solid colliders, whose shapes go into its compound. A box
// under a body has both; once made a trigger it keeps the owner, loses the part and gets its own
// collision object.
void PhysicsWorld::Impl::resolveOwners() {
  structureDirty = false;
  for (ColliderSlot* s : colliders) {
    Collider* c = s->collider;
    BodySlot* owner = bodyFor(*this, c->gameObject());
    bool trig = c->isTrigger && c->shape() != ColliderShape::Character;
    BodySlot* part = (!trig && c->shape() != ColliderShape::Character) ? owner : nullptr;
    // Only a collider that changes body or kind is taken apart. The rest keep their object and
    // shape, and so their trigger pairs.
    if (part != s->part || trig != s->trigger) {
      leaveWorld(s);
      dropMembership(s);
      if (s->object && part) {
        forget(s->object);
        delete s->object;
        s->object = nullptr;
      }
      // The shape cannot be carried over, because a mesh that is part of a body is built as a hull
      // and may be built as triangles otherwise.
      freeShape(s);
      s->part = part;
      s->trigger = trig;
      s->wanted = false;
      if (part) {
        part->parts.push_back(s);
        // Parts are kept in id order, so child indexes in the compound do not depend on the order
        // in which the parts joined.
        std::sort(part->parts.begin(), part->parts.end(),
                  [](const ColliderSlot* x, const ColliderSlot* y) { return x->id < y->id; });
        part->dirty = true;
      }
    }
    s->owner = owner;
  }
}

// Takes a snapshot of the fields that shape a collider. syncCollider compares it with the last
// one, which is how values written straight into fields are noticed.
ColliderParams PhysicsWorld::Impl::paramsOf(const Collider& c) const {
  ColliderParams p;
  p.center = c.center;
  p.trigger = c.isTrigger;
  p.enabled = c.enabled;
  switch (c.shape()) {
    case ColliderShape::Box:
      p.dims = static_cast<const BoxCollider&>(c).size;
      break;
    case ColliderShape::Sphere:
      p.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0};
      break;
    case ColliderShape::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      p.dims = {k.radius, k.height, static_cast<float>(k.direction)};
      break;
    }
    case ColliderShape::Character: {
      auto& k = static_cast<const CharacterController&>(c);
      p.dims = {k.radius, k.height, 0};
      break;
    }
    case ColliderShape::Mesh: {
      auto& k = static_cast<const MeshCollider&>(c);
      // A mesh is compared by its vertex count, index count and convex flag, not by its contents.
      p.dims = {static_cast<float>(k.vertices.size()), static_cast<float>(k.triangles.size()),
                k.convex ? 1.f : 0.f};
      // Folds the primitive's name into one number: six letters starting with 'S' give 6 * 31 + 83
      // = 269. An empty name gives 0 and is never indexed.
      p.extra = static_cast<float>(k.primitive.size() * 31 + (k.primitive.empty() ? 0 : k.primitive[0]));
      break;
    }
  }
  return p;
}

// The centre is scaled, then rotated, then added to the position: centre (1,0,0) under scale
// (2,1,1), unrotated at (5,0,0), lands at (7,0,0). A character's capsule stays upright whatever
// the object's rotation, and its centre is not scaled.
btTransform PhysicsWorld::Impl::colliderWorld(const Collider& c) const {
  const Transform& t = c.transform();
  Quat r = t.rotation();
  if (c.shape() == ColliderShape::Character)
    return btTransform(btQuaternion::getIdentity(), bt(t.position() + r * c.center));
  Vec3 offset = r * scale(t.lossyScale(), c.center);
  return btTransform(bt(r), bt(t.position() + offset));
}

// Reads s->scale, so callers set that first. Boxes, spheres and capsules use its absolute value
// and at least 0.001 per dimension, while mesh points keep the sign and so are mirrored by a
// negative scale. Returns null for a mesh with nothing to build, and the collider then stays out
// of the world.
btCollisionShape* PhysicsWorld::Impl::makeShape(ColliderSlot* s) {
  const Collider& c = *s->collider;
  Vec3 k = absVec(s->scale);
  auto positive = [](float v) { return std::max(v, 1e-3f); };
  switch (c.shape()) {
    case ColliderShape::Box: {
      Vec3 h = scale(absVec(static_cast<const BoxCollider&>(c).size), k) * 0.5f;
      auto* box = new btBoxShape(btVector3(positive(h.x), positive(h.y), positive(h.z)));
      // Bullet's usual margin of 0.04 is too thick for thin boxes, so it is held to a fifth of the
      // smallest half extent: 0.05 gives 0.01, while 1 keeps 0.04.
      box->setMargin(std::min(0.04f, 0.2f * positive(std::min({h.x, h.y, h.z}))));
      return box;
    }
    // A sphere cannot be stretched, so the largest axis scale sets its radius.
    case ColliderShape::Sphere:
      return new btSphereShape(
          positive(static_cast<const SphereCollider&>(c).radius * std::max({k.x, k.y, k.z})));
    case ColliderShape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      int d = std::clamp(cap.direction, 0, 2);
      float axisScale = d == 0 ? k.x : d == 1 ? k.y : k.z;
      float sideScale = d == 0 ? std::max(k.y, k.z) : d == 1 ? std::max(k.x, k.z) : std::max(k.x, k.y);
      float r = positive(cap.radius * sideScale);
      // Bullet's capsule height leaves out the round ends. Radius 0.5 and height 2 give a cylinder
      // of 1; height 0.8 would give -0.2, is held at 0 and makes a sphere.
      float cyl = std::max(0.0f, cap.height * axisScale - 2 * r);
      if (d == 0) return new btCapsuleShapeX(r, cyl);
      if (d == 2) return new btCapsuleShapeZ(r, cyl);
      return new btCapsuleShape(r, cyl);
    }
    case ColliderShape::Character: {
      // Scale is not applied here, which matches syncCollider storing a scale of one for
      // characters.
      auto& cc = static_cast<const CharacterController&>(c);
      float r = positive(cc.radius);
      return new btCapsuleShape(r, std::max(0.0f, cc.height - 2 * r));
    }
    case ColliderShape::Mesh: {
      std::vector<Vec3> verts;
      std::vector<int> tris;
      static_cast<const MeshCollider&>(c).localMesh(verts, tris);
      if (verts.empty()) return nullptr;
      // A triangle mesh shape is for objects that do not move under simulation, so a mesh that is
      // part of a body becomes a hull whether or not convex is set.
      bool convex = static_cast<const MeshCollider&>(c).convex || s->part;
      if (convex) {
        auto* hull = new btConvexHullShape();
        // False puts off the bounds update for each point; the call after the loop does it once
        // for all of them.
        for (Vec3 v : verts) hull->addPoint(bt(scale(v, s->scale)), false);
        hull->recalcLocalAabb();
        return hull;
      }
      if (tris.size() < 3) return nullptr;
      s->mesh = new btTriangleMesh();
      // Indexes left over after the last full triangle are dropped, so 8 indexes give 2 triangles.
      // An index out of range is clamped to the nearest valid vertex.
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        auto at = [&](int idx) {
          return bt(scale(verts[static_cast<size_t>(std::clamp(idx, 0, int(verts.size()) - 1))], s->scale));
        };
        s->mesh->addTriangle(at(tris[i]), at(tris[i + 1]), at(tris[i + 2]));
      }
      return new btBvhTriangleMeshShape(s->mesh, true);
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::freeShape(ColliderSlot* s) {
  // The triangle shape only refers to the mesh data and does not own it, so the shape goes first.
  delete s->shape;
  s->shape = nullptr;
  delete s->mesh;
  s->mesh = nullptr;
}

// Safe to repeat: the epoch moves only when the collider really was in the world. A part is only
// marked here; its shape stays in the compound until rebuildBody runs.
void PhysicsWorld::Impl::leaveWorld(ColliderSlot* s) {
  if (s->part) {
    if (s->childIndex >= 0) {
      s->part->dirty = true;
      s->childIndex = -1;
      ++s->epoch;
    }
    return;
  }
  if (s->inWorld) {
    world.removeCollisionObject(s->object);
    s->inWorld = false;
    ++s->epoch;
  }
}

// Unlinks the slot but leaves its shape in the compound until the body is rebuilt, and does not
// touch the epoch. Callers for whom this is a departure call leaveWorld first.
void PhysicsWorld::Impl::dropMembership(ColliderSlot* s) {
  if (!s->part) return;
  auto& v = s->part->parts;
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
  s->part->dirty = true;
  s->part = nullptr;
  s->childIndex = -1;
}

// Puts a collider that is no body's part into the world with its own object, which is reused if
// there is one. Two objects only pair up when each one's mask contains the other's group, so the
// masks chosen here have to agree in both directions.
void PhysicsWorld::Impl::attachOwnObject(ColliderSlot* s) {
  if (!s->shape) return;
  if (!s->object) {
    s->object = new btCollisionObject();
    s->object->setUserPointer(s);
    s->object->setUserIndex(kTagCollider);
  }
  btCollisionObject* o = s->object;
  o->setCollisionShape(s->shape);
  o->setWorldTransform(colliderWorld(*s->collider));
  int group, mask;
  if (s->trigger) {
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(ACTIVE_TAG);
    // Counts down by one at each step without movement: 3, 2, 1, and at 0 syncCollider puts the
    // trigger to sleep.
    s->awake = 3;
    group = kGroupTrigger;
    mask = kGroupSolid | kGroupTrigger;
  } else if (s->collider->shape() == ColliderShape::Character) {
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet skips pairs in which both sides are inactive. A character never goes inactive, so its
    // pairs are checked in each step.
    o->forceActivationState(DISABLE_DEACTIVATION);
    group = kGroupKinematic;
    mask = kGroupDynamic | kGroupTrigger;
  } else {
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // A wall may sleep for good, since an active object on the other side is enough for the pair
    // to be checked.
    o->forceActivationState(ISLAND_SLEEPING);
    group = kGroupStatic;
    mask = kGroupDynamic | kGroupTrigger;
  }
  // These flags tell triggerNearCallback which pairs it can answer itself. They depend on the
  // shape, so they are set again each time the object joins.
  o->setUserIndex2((s->trigger ? kPairTrigger : 0) | (simpleTriggerShape(o) ? kPairSimple : 0));
  world.addCollisionObject(o, group, mask);
  ++joinedSinceOptimize;
  s->inWorld = true;
  // Bodies and triggers at rest nearby would not notice a new solid by themselves.
  if (!s->trigger && s->collider->shape() != ColliderShape::Character) wakeAround(o);
}

// A resting trigger skips its pairs with things that rest too (their contacts stand as they
// were); whatever moves near it wakes it again.
void PhysicsWorld::Impl::wakeTrigger(ColliderSlot* s) {
  if (!s->object) return;
  if (s->awake == 0) s->object->forceActivationState(ACTIVE_TAG);
  s->awake = 3;
}

// Wakes dynamic bodies and resting triggers whose bounds touch those of the object where it stands
// now. A caller that moves the object calls this before the move, for what it leaves, and again
// after it, for what it reaches.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject* obj) {
  btVector3 lo, hi;
  obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
  // The broad phase's tree finds what is near; a scene-wide loop here cost more than the step
  // itself once a few things move by script every step.
  struct Waker : btBroadphaseAabbCallback {
    Impl& impl;
    explicit Waker(Impl& m) : impl(m) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kTagBody) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        if (b->inWorld && !b->kinematic) b->body->activate(true);
      } else if (o->getUserIndex() == kTagCollider) {
        auto* t = static_cast<ColliderSlot*>(o->getUserPointer());
        if (t->trigger && t->inWorld && t->awake == 0) impl.wakeTrigger(t);
      }
      // True tells the tree to go on to the next hit.
      return true;
    }
  } waker(*this);
  broadphase.aabbTest(lo, hi, waker);
}

// Brings one collider up to date. With moveObjects false, a move of anything but a character is
// left alone and the old signature kept, so the next step still sees it.
void PhysicsWorld::Impl::syncCollider(ColliderSlot* s, bool moveObjects) {
  Collider* c = s->collider;
  bool wanted = wantedCollider(c);
  ColliderParams p = paramsOf(*c);
  if (s->part) {
    // Solid parts live in their body's compound; a change there rebuilds the body.
    if (wanted != s->wanted || !(p == s->params)) {
      s->wanted = wanted;
      s->params = p;
      s->part->dirty = true;
      // The child is still in the compound until the rebuild, so the departure is recorded here.
      // If changed() has already done so, childIndex is -1 and it is not counted twice.
      if (!wanted && s->childIndex >= 0) ++s->epoch;
    }
    return;
  }
  s->wanted = wanted;
  if (!wanted) {
    leaveWorld(s);
    return;
  }
  bool rebuild = !s->shape || !(p == s->params);
  // The capsule grows or shrinks about its centre, so the object moves by half the difference:
  // from height 2 to 1 it goes down by 0.5. This must come before the signature is taken, so that
  // the shift counts as a move.
  if (c->shape() == ColliderShape::Character && s->shape && p.dims.y != s->params.dims.y)
    c->transform().translate({0, (p.dims.y - s->params.dims.y) * 0.5f, 0});  // the feet stay put
  uint64_t sig = chainSignature(c->gameObject());
  bool moved = sig != s->sig;
  if (moved || !s->shape) {
    // lossyScale is read only when the transform changed or no shape exists, since the scale
    // cannot have changed otherwise.
    Vec3 k = c->shape() == ColliderShape::Character ? Vec3::one() : c->transform().lossyScale();
    if (!(k == s->scale)) rebuild = true;
    s->scale = k;
  }
  s->params = p;
  if (rebuild) {
    // Taken out directly, without leaveWorld, so the epoch stays: a new shape is no departure and
    // lasting trigger pairs go on.
    if (s->inWorld) {
      world.removeCollisionObject(s->object);
      s->inWorld = false;
    }
    freeShape(s);
    s->shape = makeShape(s);
  }
  if (!s->inWorld) {
    attachOwnObject(s);
    // attachOwnObject has just placed the object at its present pose, so this move is dealt with.
    s->sig = sig;
    return;
  }
  if (moved && (moveObjects || c->shape() == ColliderShape::Character)) {
    // Resting volumes it is leaving must look again too: their bounds may still touch it.
    if (!s->trigger && !s->character) wakeAround(s->object);
    s->object->setWorldTransform(colliderWorld(*c));
    // Static and sleeping objects do not get their bounds refreshed by the step itself.
    world.updateSingleAabb(s->object);
    if (s->trigger)
      wakeTrigger(s);
    else if (c->shape() != ColliderShape::Character)
      wakeAround(s->object);
    s->sig = sig;
  } else if (moveObjects && s->trigger && s->awake > 0 && --s->awake == 0) {
    s->object->forceActivationState(ISLAND_SLEEPING);
  }
}

// quiet means the body comes back or its pairs need no ending: the epochs stay and pairs carry on.
// Otherwise each part in the compound gets a new epoch, which ends its pairs without exit events.
void PhysicsWorld::Impl::removeBodyFromWorld(BodySlot* b, bool quiet) {
  if (!b->inWorld) return;
  world.removeRigidBody(b->body);
  b->inWorld = false;
  if (!quiet)
    for (ColliderSlot* p : b->parts)
      if (p->childIndex >= 0) ++p->epoch;
}

// Builds the compound anew from the parts that are switched on. The body is out of the world
// meanwhile, because Bullet keeps data per child shape for each pair, and it returns only if it
// was in before.
void PhysicsWorld::Impl::rebuildBody(BodySlot* b) {
  bool was = b->inWorld;
  if (was) world.removeRigidBody(b->body);
  b->inWorld = false;
  // Removing from the end keeps the remaining indexes valid.
  while (b->compound->getNumChildShapes() > 0)
    b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
  btTransform bodyWorld = worldOf(b->rb->gameObject());
  btTransform inv = bodyWorld.inverse();
  int k = 0;
  for (ColliderSlot* p : b->parts) {
    Collider* c = p->collider;
    p->wanted = wantedCollider(c);
    p->params = paramsOf(*c);
    if (!p->wanted) {
      p->childIndex = -1;
      continue;
    }
    freeShape(p);
    p->scale = c->transform().lossyScale();
    p->shape = makeShape(p);
    if (!p->shape) {
      p->childIndex = -1;
      continue;
    }
    // The child's pose is relative to the body: with no rotation, a body at (10,0,0) and a part at
    // (12,1,0) give an offset of (2,1,0).
    b->compound->addChildShape(inv * colliderWorld(*c), p->shape);
    // Indexes count only shapes that were added, as Bullet numbers them. Of three parts with the
    // middle one hidden, the indexes are 0, -1 and 1, and colliderOf finds a contact's collider by
    // them.
    p->childIndex = k++;
  }
  b->body->setCollisionShape(k > 0 ? static_cast<btCollisionShape*>(b->compound) : b->placeholder);
  b->dirty = false;
  if (was) addBodyToWorld(b);
}

// Sets up everything that depends on the rigidbody's fields and adds the body. The fields are
// copied into the slot so that syncBody can spot a later change and run this again. The collision
// shape must be set already, as the inertia and the groups come from it.
void PhysicsWorld::Impl::addBodyToWorld(BodySlot* b) {
  btRigidBody* body = b->body;
  Rigidbody* rb = b->rb;
  b->kinematic = rb->isKinematic;
  b->mass = rb->mass;
  b->drag = rb->drag;
  b->angularDrag = rb->angularDrag;
  b->useGravity = rb->useGravity;
  b->freezeRotation = rb->freezeRotation;
  bool hasShape = body->getCollisionShape() != b->placeholder;
  int group, mask;
  if (b->kinematic) {
    // Zero mass makes Bullet flag the body static; the flags come after so it stays kinematic
    // (a static-flagged body is put to sleep for good when it joins the world).
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Asleep while it stands still; a move by script wakes it (and what rests on it).
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
    group = kGroupKinematic;
    mask = kGroupDynamic | kGroupTrigger;
  } else {
    body->setCollisionFlags(body->getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    btVector3 inertia(0, 0, 0);
    // Bullet treats a mass of zero as static, so a dynamic body gets at least a tiny one.
    float mass = std::max(b->mass, 1e-4f);
    body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
    group = kGroupDynamic;
    mask = kGroupSolid | kGroupTrigger;
  }
  if (!hasShape) group = mask = 0;  // still moves, meets nothing
  // Drag as a per-second decay that matches v' = -drag * v over a step.
  body->setDamping(std::clamp(1.0f - std::exp(-b->drag), 0.0f, 1.0f),
                   std::clamp(1.0f - std::exp(-b->angularDrag), 0.0f, 1.0f));
  // A factor of zero stops torques and contacts from turning the body.
  body->setAngularFactor(b->freezeRotation ? 0.0f : 1.0f);
  // Adding a body gives it the world's gravity unless this flag is set, so the flag has to be
  // settled before addRigidBody.
  if (b->useGravity)
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  btTransform t = worldOf(rb->gameObject());
  body->setWorldTransform(t);
  // Bullet works out a kinematic body's velocity from the gap between this pose and the world
  // pose. Setting both means that joining the world does not count as a fast move.
  body->setInterpolationWorldTransform(t);
  body->setUserIndex2(simpleTriggerShape(body) ? kPairSimple : 0);
  world.addRigidBody(body, group, mask);
  ++joinedSinceOptimize;
  if (!b->useGravity)
    body->setGravity(btVector3(0, 0, 0));
  else
    body->setGravity(gravity);
  b->inWorld = true;
  b->sig = chainSignature(rb->gameObject());
}

// Rebuilds come first, then joining or the field comparison, and the move last: each earlier
// branch that adds the body also places it, so it can return.
void PhysicsWorld::Impl::syncBody(BodySlot* b, bool moveObjects) {
  Rigidbody* rb = b->rb;
  b->wanted = activeIn(rb);
  if (!b->wanted) {
    removeBodyFromWorld(b, false);
    return;
  }
  if (b->dirty) rebuildBody(b);
  if (!b->inWorld) {
    addBodyToWorld(b);
    return;
  }
  if (rb->isKinematic != b->kinematic || rb->mass != b->mass || rb->drag != b->drag ||
      rb->angularDrag != b->angularDrag || rb->useGravity != b->useGravity ||
      rb->freezeRotation != b->freezeRotation) {
    // A switch is not a departure: trigger pairs of its colliders carry on.
    removeBodyFromWorld(b, true);
    addBodyToWorld(b);
    return;
  }
  if (!moveObjects) return;
  uint64_t sig = chainSignature(rb->gameObject());
  if (sig != b->sig) {
    // Script moved it: a dynamic body goes there and keeps its velocity, a kinematic one
    // moves there over the coming step.
    btTransform t = worldOf(rb->gameObject());
    // A kinematic body sleeps while still: whatever rested on it or is now in its way wakes.
    if (b->kinematic && b->inWorld && !b->body->isActive()) wakeAround(b->body);
    b->body->setWorldTransform(t);
    // For a kinematic body the old pose is kept here on purpose, as Bullet derives its velocity
    // from the difference: a move of 0.1 in a step of 0.02 pushes others at 5 units per second.
    if (!b->kinematic) b->body->setInterpolationWorldTransform(t);
    b->body->activate(true);
    world.updateSingleAabb(b->body);
    b->sig = sig;
  }
}

void PhysicsWorld::Impl::destroyJointConstraint(JointSlot* j) {
  if (!j->constraint) return;
  world.removeConstraint(j->constraint);
  delete j->constraint;
  j->constraint = nullptr;
  // Whatever the joint held up must start to move, and a sleeping body would hang where it was.
  if (j->a && j->a->inWorld) j->a->body->activate(true);
  if (j->b && j->b->inWorld) j->b->body->activate(true);
  j->a = j->b = nullptr;
}

// A joint exists only while its own body is in the world and the connected one is too, if there is
// one; with none it is fixed to the world. Anchor, axis and limits are read only when the
// constraint is built.
void PhysicsWorld::Impl::syncJoint(JointSlot* j) {
  HingeJoint* h = j->joint;
  j->wanted = activeIn(h);
  Rigidbody* own = h->gameObject().getComponent<Rigidbody>();
  BodySlot* a = own ? slotOf(own) : nullptr;
  BodySlot* b = nullptr;
  if (Rigidbody* other = h->connectedBody.get()) b = slotOf(other);
  bool ok = j->wanted && a && a->inWorld && (!h->connectedBody || (b && b->inWorld));
  if (j->constraint && (!ok || a != j->a || b != j->b)) destroyJointConstraint(j);
  if (!ok || j->constraint) return;
  Transform& ta = h->transform();
  btVector3 pivotA = bt(scale(h->anchor, ta.lossyScale()));
  // An axis too short to normalise falls back to the right vector.
  btVector3 axisA = bt(h->axis.sqrLength() > 1e-8f ? h->axis.normalized() : Vec3::right());
  btHingeConstraint* c;
  if (b) {
    // Bullet wants the same hinge in each body's own space, so it goes through world space.
    // Unrotated and unscaled, with A at the origin, B at (3,0,0) and an anchor of (1,0,0), pivotB
    // is (-2,0,0).
    Vec3 worldPivot = ta.position() + ta.rotation() * scale(h->anchor, ta.lossyScale());
    Vec3 worldAxis = ta.rotation() * vt(axisA);
    Transform& tb = b->rb->transform();
    Vec3 pivotB = tb.rotation().inverse() * (worldPivot - tb.position());
    Vec3 axisB = tb.rotation().inverse() * worldAxis;
    c = new btHingeConstraint(*a->body, *b->body, pivotA, bt(pivotB), axisA, bt(axisB));
  } else {
    c = new btHingeConstraint(*a->body, pivotA, axisA);
  }
  if (h->useLimits) c->setLimit(h->minAngle * kDeg2Rad, h->maxAngle * kDeg2Rad);
  // True stops the two joined bodies from colliding with each other.
  world.addConstraint(c, true);
  j->constraint = c;
  j->a = a;
  j->b = b;
}

void PhysicsWorld::Impl::prepare(bool moveObjects) {
  // Only real steps advance the counter, so calls between steps do not bring the full sync
  // forward.
  const bool sweep = moveObjects && ++syncSteps % 25 == 0;
  // A collider made a trigger (or solid) by a field write regroups the bodies' parts; nothing in
  // the game does that while it runs, so it is looked for with the periodic full sync.
  if (sweep || pendingAdds)
    for (ColliderSlot* s : colliders)
      if (s->collider->isTrigger != s->trigger && !s->character) structureDirty = true;
  if (structureDirty) resolveOwners();
  // Most colliders are walls and furniture at rest, parts of bodies or things hidden: one that
  // is not the capsule and was not told of a change is skipped when it is a body's part (the
  // body moves it), hidden, or in the world, unmoved and not a trigger still checking its pairs.
  // Every 25th step syncs them all, so a shape or switch written straight into a field (not
  // through setEnabled) is still seen within half a second.
  for (ColliderSlot* s : colliders) {
    if (!sweep && !s->notified && !s->character) {
      if (s->part) continue;                    // moves with its body; shown, hidden or switched, it is told
      if (!s->inWorld && !s->wanted) continue;  // hidden or switched off, and told of nothing
      if (s->inWorld && (!s->trigger || s->awake == 0) && signatureOf(*s->place) == s->sig) continue;
    }
    s->notified = false;
    syncCollider(s, moveObjects);
  }
  // A scene's worth of objects joining one by one leaves the broad phase's tree lopsided, and
  // every ray walks it; rebuild it top-down once after a large batch.
  if (joinedSinceOptimize >= 64) {
    broadphase.optimize();
    joinedSinceOptimize = 0;
  }
  // Bodies follow the colliders, which may have marked them dirty, and come before the joints,
  // which need to know which bodies are in the world.
  for (BodySlot* b : bodies) syncBody(b, moveObjects);
  if (!joints.empty())
    for (JointSlot* j : joints) syncJoint(j);
  pendingAdds = false;
}

// Copies simulated poses to the scene. Sleeping bodies have not moved, and a kinematic body takes
// its pose from the scene, so both are skipped.
void PhysicsWorld::Impl::writeBack() {
  for (BodySlot* b : bodies) {
    if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
    const btTransform& t = b->body->getWorldTransform();
    Transform& tr = b->rb->transform();
    tr.setPosition(vt(t.getOrigin()));
    tr.setRotation(vt(t.getRotation()));
    // The writes above changed the transform's version. Taking the signature again keeps the next
    // sync from reading them as a move by script.
    b->sig = chainSignature(b->rb->gameObject());
  }
}

// ---- trigger events ----

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kTagCollider) return static_cast<ColliderSlot*>(o->getUserPointer())->collider;
  if (o->getUserIndex() != kTagBody) return nullptr;
  auto* b = static_cast<BodySlot*>(o->getUserPointer());
  for (ColliderSlot* p : b->parts)
    if (p->childIndex == childIndex) return p->collider;
  for (ColliderSlot* p : b->parts)
    if (p->childIndex >= 0) return p->collider;
  return nullptr;
}

namespace {
bool within(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// Parts of one body, or a character capsule and the colliders it carries, never meet.
bool moveTogether(const ColliderSlot* a, const ColliderSlot* b) {
  if (a->owner && a->owner == b->owner) return true;
  // Applies only when the other collider has no body, so one with a rigidbody of its own can still
  // meet the character that carries it.
  if (a->character && !b->owner) return within(&b->collider->gameObject(), &a->collider->gameObject());
  if (b->character && !a->owner) return within(&a->collider->gameObject(), &b->collider->gameObject());
  return false;
}

bool isTriggerObject(const btCollisionObject* o) {
  return o->getUserIndex() == kTagCollider && static_cast<ColliderSlot*>(o->getUserPointer())->trigger;
}
}  // namespace

namespace {
// The components are scanned again only when the world's change counter differs from the one in
// the cache. Enter and exit need just any behaviour on the object; stay needs one that takes it.
bool hasListeners(World& w, const GameObject& go, ListenerCache& cache, TriggerEvent kind) {
  if (cache.seen != w.componentChanges()) {
    cache.seen = w.componentChanges();
    cache.any = cache.stay = false;
    for (Component* comp : go.components())
      if (Behaviour* b = comp->asBehaviour()) {
        cache.any = true;
        cache.stay = cache.stay || b->hasTriggerStay();
      }
  }
  return kind == TriggerEvent::Stay ? cache.stay : cache.any;
}
}  // namespace

bool PhysicsWorld::Impl::wantsStay(ColliderSlot* s) {
  if (!s) return false;
  // A big volume is in many pairs: it is asked once a step.
  if (s->stayStep != pairSteps) {
    s->stayStep = pairSteps;
    s->wantsStayNow = findStayListener(s);
  }
  return s->wantsStayNow;
}

// The collider's own object is asked first, then its body's object if that is another one. Each
// has its own cache in the slot, since a cache describes a single object.
bool PhysicsWorld::Impl::findStayListener(ColliderSlot* s) {
  World& w = engine.world();
  GameObject& go = s->collider->gameObject();
  if (hasListeners(w, go, s->listeners, TriggerEvent::Stay)) return true;
  if (!s->owner) return false;
  GameObject& og = s->owner->rb->gameObject();
  return &og != &go && hasListeners(w, og, s->ownerListeners, TriggerEvent::Stay);
}

// A trigger pair's answer, kept with the broad phase's pair: while both sides rest nobody asks
// again and the last answer stands, as a manifold's contacts would.
struct TriggerCheck : btCollisionAlgorithm {
  explicit TriggerCheck(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                        const btDispatcherInfo&, btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}
  bool meeting = false;
  int index0 = -1, index1 = -1;
  // The colliders those parts belong to, found once: ids, so a collider gone is noticed.
  int seen0 = -2, seen1 = -2;
  // Id 0 finds the empty first entry of byId, so the first meeting always looks its colliders up.
  uint32_t id0 = 0, id1 = 0;
};

namespace {
// Bullet calls this for each pair whose bounds overlap. It answers a pair itself when at least one
// side is a trigger and both shapes are simple; a simple trigger against a triangle mesh not
// marked simple goes the usual way and is read from its contacts in collectPairs.
void triggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A shape is only swapped while its object is out of the world, which drops its pairs: a pair
  // keeps the kind of algorithm it was given first.
  const int k0 = o0->getUserIndex2(), k1 = o1->getUserIndex2();
  if (!((k0 | k1) & kPairTrigger) || !(k0 & k1 & kPairSimple)) {
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
    return;
  }
  if (!pair.m_algorithm) {
    btCollisionAlgorithmConstructionInfo ci(&d, 0);
    // The memory comes from the dispatcher's pool, and Bullet destroys the check when the bounds
    // part and the pair goes.
    pair.m_algorithm = new (d.allocateCollisionAlgorithm(sizeof(TriggerCheck))) TriggerCheck(ci);
  }
  auto* check = static_cast<TriggerCheck*>(pair.m_algorithm);
  // needsCollision also says no when both sides are inactive. In that case neither branch runs and
  // the last answer is kept, so the check below still reports a resting pair in each step.
  if (d.needsCollision(o0, o1))
    check->meeting = shapesMeet(o0, o1, check->index0, check->index1);
  else if (o0->isActive() || o1->isActive())
    check->meeting = false;  // told to ignore each other
  if (check->meeting) static_cast<TriggerDispatcher&>(d).impl.noteChecked(o0, o1, *check);
}
}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& owner)
    : btCollisionDispatcher(config), impl(owner) {
  setNearCallback(triggerNearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info, btDispatcher* dispatcher) {
  // The near callback adds pairs during the dispatch, so the list must be emptied before it, not
  // in collectPairs.
  impl.nextPairs.clear();
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void PhysicsWorld::Impl::notePair(const btCollisionObject* o0, const btCollisionObject* o1, int index0,
                                  int index1) {
  Collider* c0 = colliderOf(o0, index0);
  Collider* c1 = colliderOf(o1, index1);
  pushPair(c0 ? slotOf(c0) : nullptr, c1 ? slotOf(c1) : nullptr);
}

// Puts the smaller id first, so ids 9 and 4 become (4, 9) whichever side Bullet names first. The
// epochs are those at the time of the meeting. The same pair may be added several times here;
// collectPairs drops the repeats.
void PhysicsWorld::Impl::pushPair(ColliderSlot* s0, ColliderSlot* s1) {
  if (!s0 || !s1 || s0 == s1 || moveTogether(s0, s1)) return;
  if (s0->id > s1->id) std::swap(s0, s1);
  nextPairs.push_back({s0->id, s1->id, s0->epoch, s1->epoch});
}

void PhysicsWorld::Impl::noteChecked(const btCollisionObject* o0, const btCollisionObject* o1,
                                     TriggerCheck& c) {
  auto at = [this](uint32_t id) { return id < byId.size() ? byId[id] : nullptr; };
  ColliderSlot* s0 = at(c.id0);
  ColliderSlot* s1 = at(c.id1);
  // The stored ids are used as long as both colliders exist and the same child shapes met.
  // Otherwise they are looked up again, which for a body means a search through its parts.
  if (!s0 || !s1 || c.seen0 != c.index0 || c.seen1 != c.index1) {
    c.seen0 = c.index0;
    c.seen1 = c.index1;
    Collider* c0 = colliderOf(o0, c.index0);
    Collider* c1 = colliderOf(o1, c.index1);
    s0 = c0 ? slotOf(c0) : nullptr;
    s1 = c1 ? slotOf(c1) : nullptr;
    c.id0 = s0 ? s0->id : 0;
    c.id1 = s1 ? s1->id : 0;
  }
  pushPair(s0, s1);
}

void PhysicsWorld::Impl::collectPairs() {
  // On wrapping round, 0 is skipped, so a slot stamped 0 never seems to have been asked already.
  if (++pairSteps == 0) pairSteps = 1;
  // Pairs answered without manifolds are in already; the rest are read from their contacts.
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = pm->getBody0();
    const btCollisionObject* o1 = pm->getBody1();
    if (!isTriggerObject(o0) && !isTriggerObject(o1)) continue;
    int k = -1;
    // Bullet also keeps contacts that are close but apart. Only a negative distance is an overlap,
    // and one such contact is enough; its indexes name the parts that met.
    for (int p = 0; p < pm->getNumContacts(); ++p)
      if (pm->getContactPoint(p).getDistance() < 0) {
        k = p;
        break;
      }
    if (k < 0) continue;
    const btManifoldPoint& pt = pm->getContactPoint(k);
    notePair(o0, o1, pt.m_index0, pt.m_index1);
  }
  // While nothing comes, goes or wakes, the broad phase hands the pairs over in the same order
  // step after step: then they are last step's pairs, sorted already, and only stays are news.
  const bool unchanged = nextPairs.size() == lastRaw.size() &&
                         std::equal(nextPairs.begin(), nextPairs.end(), lastRaw.begin(),
                                    [](const TriggerPair& x, const TriggerPair& y) {
                                      return x.sameKey(y) && x.epochA == y.epochA && x.epochB == y.epochB;
                                    });
  if (unchanged) {
    for (const TriggerPair& p : pairs)
      if (wantsStay(byId[p.a]) || wantsStay(byId[p.b])) events.push_back({TriggerEvent::Stay, p.a, p.b});
    return;
  }
  // Saved before the sort, because the comparison above is made in the order in which the pairs
  // arrive.
  lastRaw.assign(nextPairs.begin(), nextPairs.end());
  std::sort(nextPairs.begin(), nextPairs.end());
  nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end(),
                              [](const TriggerPair& x, const TriggerPair& y) { return x.sameKey(y); }),
                  nextPairs.end());

  // Merge with the last step's pairs: new ones enter, kept ones stay, lost ones leave.
  // A pair whose side left the world in between (hidden, switched off, destroyed) ends quietly.
  auto current = [this](const TriggerPair& p) {
    ColliderSlot* a = byId[p.a];
    ColliderSlot* b = byId[p.b];
    return a && b && a->epoch == p.epochA && b->epoch == p.epochB && present(a) && present(b);
  };
  size_t i = 0, j = 0;
  // Both lists are sorted and free of repeats, so one walk is enough. With old pairs (1,2), (3,7)
  // and new pairs (3,7), (4,5), it queues exit for (1,2), perhaps stay for (3,7), and enter for
  // (4,5).
  while (i < pairs.size() || j < nextPairs.size()) {
    if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
      if (current(pairs[i])) events.push_back({TriggerEvent::Exit, pairs[i].a, pairs[i].b});
      ++i;
    } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
      events.push_back({TriggerEvent::Enter, nextPairs[j].a, nextPairs[j].b});
      ++j;
    } else {
      // A different epoch means that a side left and came back between the steps, so the pair is
      // new and gets an enter although its ids are the same.
      bool same = pairs[i].epochA == nextPairs[j].epochA && pairs[i].epochB == nextPairs[j].epochB;
      // Most lasting pairs are things at rest in volumes nobody asks about every step: a stay
      // is only queued when a side (or its body's object) has a behaviour that takes it.
      if (!same || wantsStay(byId[nextPairs[j].a]) || wantsStay(byId[nextPairs[j].b]))
        events.push_back({same ? TriggerEvent::Stay : TriggerEvent::Enter, nextPairs[j].a, nextPairs[j].b});
      ++i;
      ++j;
    }
  }
  pairs.swap(nextPairs);
}

namespace {
void callTrigger(GameObject& go, Collider& other, TriggerEvent kind) {
  // The size and the list are read afresh each time round, as a call may add or remove components
  // on this object.
  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* b = go.components()[i]->asBehaviour();
    if (!b || !b->alive() || !b->isActiveAndEnabled()) continue;
    if (kind == TriggerEvent::Stay && !b->hasTriggerStay()) continue;
    // An earlier behaviour in this loop may have destroyed the other collider.
    if (!other.alive()) return;
    // A failing behaviour is logged and passed over, so the others still get their call.
    try {
      switch (kind) {
        case TriggerEvent::Enter:
          b->onTriggerEnter(other);
          break;
        case TriggerEvent::Stay:
          b->onTriggerStay(other);
          break;
        case TriggerEvent::Exit:
          b->onTriggerExit(other);
          break;
      }
    } catch (const std::exception& e) {
      logBehaviourFailure(*b, "trigger call", e.what());  // once while it repeats
    } catch (...) {
      logBehaviourFailure(*b, "trigger call", "an error that is not a std::exception");
    }
  }
}
}  // namespace

// Gives each event to both sides, first to the objects with the colliders and then to the objects
// of their bodies. A side that is gone or switched off by then ends its event, exits included.
void PhysicsWorld::Impl::deliver() {
  if (events.empty()) return;
  // Calls may create, hide or destroy colliders; every side is looked up again by id.
  auto live = [this](uint32_t id) -> ColliderSlot* {
    ColliderSlot* s = id < byId.size() ? byId[id] : nullptr;
    return s && wantedCollider(s->collider) ? s : nullptr;
  };
  for (size_t e = 0; e < events.size(); ++e) {
    // Copied, so it stays valid if a call leads to the list being cleared; the loop checks the
    // size again each time for the same reason.
    const PendingEvent ev = events[e];
    for (int side = 0; side < 2; ++side) {
      ColliderSlot* self = live(side ? ev.b : ev.a);
      ColliderSlot* other = live(side ? ev.a : ev.b);
      if (!self || !other) break;
      GameObject& go = self->collider->gameObject();
      World& w = engine.world();
      if (hasListeners(w, go, self->listeners, ev.kind)) {
        callTrigger(go, *other->collider, ev.kind);
        // The call may have destroyed or hidden either collider, so the pointers from before it
        // cannot be used.
        self = live(side ? ev.b : ev.a);
        other = live(side ? ev.a : ev.b);
        if (!self || !other) break;
      }
      if (self->owner) {
        GameObject& og = self->owner->rb->gameObject();
        if (&og != &go && og.activeInHierarchy() && hasListeners(w, og, self->ownerListeners, ev.kind))
          callTrigger(og, *other->collider, ev.kind);
      }
    }
  }
  events.clear();
}

// Answers from the trigger pairs of the last step, where the smaller id comes first. Two solids in
// contact are not in that list.
bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
  ColliderSlot* sa = impl_->slotOf(&a);
  ColliderSlot* sb = impl_->slotOf(&b);
  if (!sa || !sb) return false;
  uint32_t x = std::min(sa->id, sb->id), y = std::max(sa->id, sb->id);
  for (const TriggerPair& p : impl_->pairs)
    if (p.a == x && p.b == y) return true;
  return false;
}

size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

// ---- bodies ----

Vec3 PhysicsWorld::velocity(const Rigidbody& rb) {
  BodySlot* b = impl_->slotOf(&rb);
  return b && b->inWorld && !b->kinematic ? vt(b->body->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(Rigidbody& rb, Vec3 v) {
  // A body added or shown since the last step joins the world here, so the velocity is not lost.
  ensureReady();
  BodySlot* b = impl_->slotOf(&rb);
  if (!b || !b->inWorld || b->kinematic) return;
  b->body->setLinearVelocity(bt(v));
  b->body->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rb) {
  BodySlot* b = impl_->slotOf(&rb);
  return b && b->inWorld ? vt(b->body->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(Rigidbody& rb, Vec3 w) {
  ensureReady();
  BodySlot* b = impl_->slotOf(&rb);
  if (!b || !b->inWorld || b->kinematic) return;
  b->body->setAngularVelocity(bt(w));
  b->body->activate(true);
}

void PhysicsWorld::addForce(Rigidbody& rb, Vec3 f, ForceMode mode, const Vec3* at) {
  ensureReady();
  BodySlot* b = impl_->slotOf(&rb);
  if (!b || !b->inWorld || b->kinematic) return;
  btRigidBody* body = b->body;
  // Bullet takes the point as an offset from the centre of mass. Without a point, the force goes
  // through the centre and causes no turn.
  btVector3 rel = at ? bt(*at) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
  btVector3 force = bt(f);
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(force, rel);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again: an acceleration of 3 on a mass of 4 is applied as a
      // force of 12 and gives 3. The lower limit is the one addBodyToWorld uses for the mass.
      body->applyForce(force * std::max(b->mass, 1e-4f), rel);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(force, rel);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(force * std::max(b->mass, 1e-4f), rel);
      break;
  }
  body->activate(true);
}

void PhysicsWorld::addTorque(Rigidbody& rb, Vec3 t, ForceMode mode) {
  ensureReady();
  BodySlot* b = impl_->slotOf(&rb);
  if (!b || !b->inWorld || b->kinematic) return;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->body->applyTorque(bt(t));
  else
    b->body->applyTorqueImpulse(bt(t));
  b->body->activate(true);
}

// Switches the body at once instead of at the next sync, quietly, so its trigger pairs last. A
// body out of the world needs nothing, as it reads the field when it joins.
void PhysicsWorld::applyKinematic(Rigidbody& rb) {
  BodySlot* b = impl_->slotOf(&rb);
  if (!b) return;
  if (b->inWorld && b->kinematic != rb.isKinematic) {
    impl_->removeBodyFromWorld(b, true);
    impl_->addBodyToWorld(b);
  }
}

bool PhysicsWorld::isSleeping(const Rigidbody& rb) {
  BodySlot* b = impl_->slotOf(&rb);
  return b && b->inWorld && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(Rigidbody& rb) {
  BodySlot* b = impl_->slotOf(&rb);
  if (b && b->inWorld) b->body->activate(true);
}

Vec3 PhysicsWorld::gravity() const { return vt(impl_->gravity); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = bt(g);
  impl_->world.setGravity(impl_->gravity);
  // Sleeping bodies have to be given the new gravity and woken, or they would rest on as if
  // nothing had changed.
  for (BodySlot* b : impl_->bodies)
    if (b->inWorld && b->useGravity) {
      b->body->setGravity(impl_->gravity);
      b->body->activate(true);
    }
}

std::vector<Physics::DebugRay>& PhysicsWorld::rays() { return impl_->rays; }

}  // namespace vetla
