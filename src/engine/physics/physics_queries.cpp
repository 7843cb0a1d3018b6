// Ray casts and ignored pairs.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace vetla {

namespace {

// Casts rays against the physics world and keeps the list of object pairs that ignore each other.
// A cast brings pending changes into the world, then walks the broadphase trees nearest box first,
// handing each candidate to a callback. Boxes and spheres are solved there at once, while other
// shapes go through Bullet, so two nearest hits are kept side by side and compared at the end.
// Ignored pairs are flagged on both objects and also listed, so the flags can be cleared before an
// object is deleted.
constexpr float kLongestRay = 1000.0f;

// Boxes and spheres are met by exact tests as the broadphase hands them over; Bullet's general
// convex cast is kept for capsules, meshes and bodies.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const PhysicsWorld::Impl& m, const btVector3& from, const btVector3& to, int mask, Vec3 origin)
      : ClosestRayResultCallback(from, to), impl(m), layerMask(mask), origin(origin), delta(to - from) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body may hold parts on different layers, so it passes here unfiltered and addSingleResult
    // checks the part that was hit.
    if (o->getUserIndex() == kTagBody) return true;  // its parts are looked at one by one
    if (o->getUserIndex() != kTagCollider) return false;
    auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
    if (!accepts(*s->collider)) return false;
    int type = o->getCollisionShape()->getShapeType();
    // The exact test records its own hit through take; returning false then keeps Bullet from
    // testing the same shape again.
    if (type == BOX_SHAPE_PROXYTYPE) return exactBox(*o, s->collider), false;
    if (type == SPHERE_SHAPE_PROXYTYPE) return exactSphere(*o, s->collider), false;
    return true;
  }

  bool accepts(const Collider& c) const {
    // Triggers are invisible to rays unless marked as ray targets.
    if (c.isTrigger && !c.rayTarget) return false;
    int layer = c.gameObject().layer();
    // The range check comes first because shifting by a negative or too large layer is undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer));
  }

  // Called from const methods, hence the mutable fields. Only a strictly nearer hit replaces the
  // best, so testing an object twice changes nothing.
  void take(float t, const btVector3& n, Collider* c) const {
    if (t >= best) return;
    best = t;
    bestNormal = n;
    bestCollider = c;
  }

  // Slab test in the box's own frame: the ray is inside the box between the latest entry and the
  // earliest exit over the three axes. With half extents of 1, a start at (-3,0,0) and delta
  // (10,0,0), x gives entry 0.2 and exit 0.4, so the hit is at 0.2 with normal -x.
  void exactBox(const btCollisionObject& o, Collider* c) const {
    const btTransform& tr = o.getWorldTransform();
    btVector3 h = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    btVector3 p = tr.invXform(m_rayFromWorld);
    btVector3 d = tr.getBasis().transpose() * delta;
    float enter = 0, leave = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
      // Parallel to these two faces: the ray misses if it starts outside them, otherwise the axis
      // sets no limit. This also avoids dividing by zero.
      if (std::fabs(d[i]) < 1e-12f) {
        if (p[i] < -h[i] || p[i] > h[i]) return;
        continue;
      }
      float inv = 1.0f / d[i];
      float t0 = (-h[i] - p[i]) * inv, t1 = (h[i] - p[i]) * inv;
      float s = -1;
      // A ray going down the axis meets the far face first, so the fractions swap and the normal
      // points the positive way.
      if (t0 > t1) std::swap(t0, t1), s = 1;
      if (t0 > enter) enter = t0, axis = i, sign = s;
      leave = std::min(leave, t1);
      if (enter > leave) return;
    }
    if (axis < 0) return;  // starts inside: not hit from within
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    take(enter, tr.getBasis() * n, c);
  }

  // Solves the quadratic for the nearer crossing, with b as half the usual middle term. For radius
  // 1, m = (-3,0,0) and delta (10,0,0): cc = 8, a = 100, b = -30, disc = 100, so t = (30 - 10) /
  // 100 = 0.2.
  void exactSphere(const btCollisionObject& o, Collider* c) const {
    const btVector3& centre = o.getWorldTransform().getOrigin();
    float r = static_cast<const btSphereShape*>(o.getCollisionShape())->getRadius();
    btVector3 m = m_rayFromWorld - centre;
    float cc = m.dot(m) - r * r;
    if (cc <= 0) return;  // starts inside
    float a = delta.dot(delta), b = m.dot(delta);
    float disc = b * b - a * cc;
    // From outside, b >= 0 means the ray heads away from or sideways to the centre, and a negative
    // disc means its line passes by.
    if (b >= 0 || disc < 0) return;
    float t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return;
    take(t, (m + delta * t) / r, c);
  }

  // Returning the unchanged fraction rejects a hit and lets the search go on. The base class is
  // called only for accepted hits, so hitCollider always matches the stored point and normal.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = impl.colliderOf(r.m_collisionObject, child);
    if (!c || !accepts(*c)) return m_closestHitFraction;
    // A ray that starts inside a solid does not hit it from within.
    if (c->shape() != ColliderShape::Mesh && c->containsPoint(origin)) return m_closestHitFraction;
    if (c->shape() == ColliderShape::Mesh && r.m_hitFraction <= 0) return m_closestHitFraction;
    hitCollider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const PhysicsWorld::Impl& impl;
  int layerMask;
  Vec3 origin;
  btVector3 delta;
  Collider* hitCollider = nullptr;
  // Above the ray's range of 0 to 1, so the first exact hit is always taken.
  mutable float best = 2;
  mutable btVector3 bestNormal{0, 0, 0};
  mutable Collider* bestCollider = nullptr;
};

// Bullet's broad phase walks every box the whole ray crosses, however near the first hit is.
// This walk goes nearest box first and skips boxes that start beyond the nearest hit so far,
// which cuts most of a long ray's work (her line of sight crosses the whole house).
void walkRay(btDbvtBroadphase& bp, btCollisionWorld& world, const btVector3& from, const btVector3& to,
             RayCallback& cb) {
  const btVector3 d = to - from;
  btVector3 inv;
  // The zero stored for a still axis is never used, as entry handles that axis before reading inv.
  for (int i = 0; i < 3; ++i) inv[i] = d[i] != 0 ? 1 / d[i] : 0;
  const btScalar kMiss = 2;  // fractions run 0..1
  auto entry = [&](const btDbvtVolume& v, btScalar limit) {
    btScalar t0 = 0, t1 = limit;
    for (int i = 0; i < 3; ++i) {
      if (d[i] == 0) {
        if (from[i] < v.Mins()[i] || from[i] > v.Maxs()[i]) return kMiss;
        continue;
      }
      btScalar a = (v.Mins()[i] - from[i]) * inv[i], b = (v.Maxs()[i] - from[i]) * inv[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      if (t0 > t1) return kMiss;
    }
    return t0;
  };
  // A hit from either route shortens the walk for both.
  auto limit = [&cb] { return std::min<btScalar>(cb.m_closestHitFraction, cb.best); };
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  struct Entry {
    const btDbvtNode* node;
    btScalar t;
  };
  constexpr int kStack = 128;  // twice the deepest tree seen; a deeper one takes Bullet's walk
  Entry stack[kStack];
  // The limit carries over, so a hit found in one tree also prunes the next.
  for (btDbvt& set : bp.m_sets) {
    if (!set.m_root) continue;
    int top = 0;
    if (btScalar t = entry(set.m_root->volume, limit()); t <= 1) stack[top++] = {set.m_root, t};
    while (top > 0) {
      const Entry e = stack[--top];
      const btScalar lim = limit();
      // Checked again on popping, since a nearer hit may have been found after this node was
      // pushed.
      if (e.t > lim) continue;
      if (e.node->isleaf()) {
        auto* proxy = static_cast<btBroadphaseProxy*>(e.node->data);
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb.needsCollision(proxy))
          btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        continue;
      }
      // Both children may be pushed, so room for two is needed before going on.
      if (top + 2 > kStack) {
        world.rayTest(from, to, cb);  // the nearest of both walks' hits stands
        return;
      }
      const btDbvtNode* a = e.node->childs[0];
      const btDbvtNode* b = e.node->childs[1];
      btScalar ta = entry(a->volume, lim), tb = entry(b->volume, lim);
      // A missed child has entry 2, which sorts last and lies beyond any limit, so it is not
      // pushed.
      if (ta > tb) {
        std::swap(a, b);
        std::swap(ta, tb);
      }
      // The nearer child is popped first.
      if (tb <= lim) stack[top++] = {b, tb};
      if (ta <= lim) stack[top++] = {a, ta};
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::recordRay(Vec3 from, Vec3 to, bool hit) {
  const size_t kKeep = 128;
  if (rays.size() < kKeep) {
    rays.push_back({from, to, hit});
    return;
  }
  // Once 128 rays are kept, the cursor points at the oldest and overwrites it, so the list is then
  // no longer in time order.
  rays[rayCursor] = {from, to, hit};
  rayCursor = (rayCursor + 1) % kKeep;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  Impl& m = *impl_;
  ProfileScope timed(profileSlot(m.engine, &FrameProfile::rays));
  if (m.pendingAdds || m.structureDirty) m.prepare(false);
  float len = direction.length();
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
  Vec3 dir = direction / len;
  // Infinite and very long casts stop at kLongestRay. Fractions are turned back into distance with
  // reach, not maxDistance: asking for 5000 and hitting at 0.25 gives 250.
  float reach = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
  btVector3 from = bt(origin), to = bt(origin + dir * reach);
  RayCallback cb(m, from, to, layerMask, origin);
  walkRay(m.broadphase, m.world, from, to, cb);
  bool general = cb.hasHit() && cb.hitCollider;
  // Both routes measure fractions of the same ray, so they compare directly; a tie goes to
  // Bullet's hit.
  bool exact = cb.bestCollider && (!general || cb.best < cb.m_closestHitFraction);
  bool found = general || exact;
  Vec3 point = exact ? origin + dir * (cb.best * reach) : vt(cb.m_hitPointWorld);
  // Recorded before the early return so misses are kept too, drawn to their full reach.
  if (recordRays) m.recordRay(origin, found ? point : origin + dir * reach, found);
  if (!found) return false;
  if (hit) {
    btVector3 n = exact ? cb.bestNormal : cb.m_hitNormalWorld;
    hit->collider = exact ? cb.bestCollider : cb.hitCollider;
    hit->point = point;
    hit->normal = vt(n.length2() > 0 ? n.normalized() : n);
    hit->distance = (exact ? cb.best : cb.m_closestHitFraction) * reach;
  }
  return true;
}

btCollisionObject* PhysicsWorld::Impl::objectOf(const Collider& c) const {
  ColliderSlot* s = slotOf(&c);
  if (!s) return nullptr;
  // A solid part has no object to itself here, so ignoring one part affects the whole body.
  if (s->part) return s->part->body;
  return s->object;
}

void PhysicsWorld::ignore(Collider& a, Collider& b, bool on) {
  Impl& m = *impl_;
  // Brings the scene's changes in first, so that both colliders resolve to their present objects.
  m.prepare(false);
  btCollisionObject* oa = m.objectOf(a);
  btCollisionObject* ob = m.objectOf(b);
  // Two parts of one body share an object and have nothing to ignore.
  if (!oa || !ob || oa == ob) return;
  bool now = !oa->checkCollideWith(ob);
  if (now == on) return;
  // Each object keeps its own list, so both sides are set; ignoring can then ask just one.
  oa->setIgnoreCollisionCheck(ob, on);
  ob->setIgnoreCollisionCheck(oa, on);
  if (on) {
    m.ignores.emplace_back(oa, ob);
  } else {
    auto& v = m.ignores;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](auto& p) {
                             // Either order matches, as the pair may have been ignored as (b, a).
                             return (p.first == oa && p.second == ob) || (p.first == ob && p.second == oa);
                           }),
            v.end());
  }
  btBroadphaseProxy* pa = oa->getBroadphaseHandle();
  btBroadphaseProxy* pb = ob->getBroadphaseHandle();
  if (!pa || !pb) return;
  btOverlappingPairCache* cache = m.broadphase.getOverlappingPairCache();
  if (on) {
    // Drop the pair with its contacts at once, so nothing pushes or reports from the old touch.
    cache->removeOverlappingPair(pa, pb, &m.dispatcher);
  } else if (pa->m_aabbMin.x() <= pb->m_aabbMax.x() && pa->m_aabbMax.x() >= pb->m_aabbMin.x() &&
             pa->m_aabbMin.y() <= pb->m_aabbMax.y() && pa->m_aabbMax.y() >= pb->m_aabbMin.y() &&
             pa->m_aabbMin.z() <= pb->m_aabbMax.z() && pa->m_aabbMax.z() >= pb->m_aabbMin.z()) {
    // Boxes that already overlap may not be reported again while both objects rest, so the pair is
    // added by hand and both are woken to react.
    cache->addOverlappingPair(pa, pb);
    oa->activate(true);
    ob->activate(true);
  }
}

void PhysicsWorld::Impl::forget(btCollisionObject* o) {
  if (!o || ignores.empty()) return;
  for (auto& [x, y] : ignores) {
    // The partner's list holds a plain pointer to o, which would dangle after deletion. Flags are
    // cleared before the entries that name the partners are erased.
    if (x == o) y->setIgnoreCollisionCheck(o, false);
    if (y == o) x->setIgnoreCollisionCheck(o, false);
  }
  ignores.erase(
      std::remove_if(ignores.begin(), ignores.end(), [o](auto& p) { return p.first == o || p.second == o; }),
      ignores.end());
}

void setBulletAllocator(void* (*alloc)(size_t), void (*release)(void*)) {
  // Applies to all of Bullet, so it must be set before Bullet allocates anything; otherwise memory
  // from one allocator would be released by another.
  btAlignedAllocSetCustom(alloc, release);
}

bool PhysicsWorld::ignoring(const Collider& a, const Collider& b) {
  btCollisionObject* oa = impl_->objectOf(a);
  btCollisionObject* ob = impl_->objectOf(b);
  return oa && ob && !oa->checkCollideWith(ob);
}

}  // namespace vetla
