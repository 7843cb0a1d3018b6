// Ray casts and ignored pairs.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace vetla {

namespace {

constexpr float kLongestRay = 1000.0f;

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const PhysicsWorld::Impl& m, const btVector3& from, const btVector3& to, int mask, Vec3 origin)
      : ClosestRayResultCallback(from, to), impl(m), layerMask(mask), origin(origin) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kTagBody) return true;  // its parts are looked at one by one
    if (o->getUserIndex() != kTagCollider) return false;
    auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
    return accepts(*s->collider);
  }

  bool accepts(const Collider& c) const {
    if (c.isTrigger && !c.rayTarget) return false;
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer));
  }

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
  Collider* hitCollider = nullptr;
};

}  // namespace

void PhysicsWorld::Impl::recordRay(Vec3 from, Vec3 to, bool hit) {
  const size_t kKeep = 128;
  if (rays.size() < kKeep) {
    rays.push_back({from, to, hit});
    return;
  }
  rays[rayCursor] = {from, to, hit};
  rayCursor = (rayCursor + 1) % kKeep;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  Impl& m = *impl_;
  if (m.pendingAdds || m.structureDirty) m.prepare(false);
  float len = direction.length();
  if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
  Vec3 dir = direction / len;
  float reach = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
  btVector3 from = bt(origin), to = bt(origin + dir * reach);
  RayCallback cb(m, from, to, layerMask, origin);
  m.world.rayTest(from, to, cb);
  bool found = cb.hasHit() && cb.hitCollider;
  if (recordRays) m.recordRay(origin, found ? vt(cb.m_hitPointWorld) : origin + dir * reach, found);
  if (!found) return false;
  if (hit) {
    hit->collider = cb.hitCollider;
    hit->point = vt(cb.m_hitPointWorld);
    hit->normal =
        vt(cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : cb.m_hitNormalWorld);
    hit->distance = cb.m_closestHitFraction * reach;
  }
  return true;
}

btCollisionObject* PhysicsWorld::Impl::objectOf(const Collider& c) const {
  ColliderSlot* s = slotOf(&c);
  if (!s) return nullptr;
  if (s->part) return s->part->body;
  return s->object;
}

void PhysicsWorld::ignore(Collider& a, Collider& b, bool on) {
  Impl& m = *impl_;
  m.prepare(false);
  btCollisionObject* oa = m.objectOf(a);
  btCollisionObject* ob = m.objectOf(b);
  if (!oa || !ob || oa == ob) return;
  bool now = !oa->checkCollideWith(ob);
  if (now == on) return;
  oa->setIgnoreCollisionCheck(ob, on);
  ob->setIgnoreCollisionCheck(oa, on);
  if (on) {
    m.ignores.emplace_back(oa, ob);
  } else {
    auto& v = m.ignores;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](auto& p) {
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
    cache->addOverlappingPair(pa, pb);
    oa->activate(true);
    ob->activate(true);
  }
}

void PhysicsWorld::Impl::forget(btCollisionObject* o) {
  if (!o || ignores.empty()) return;
  for (auto& [x, y] : ignores) {
    if (x == o) y->setIgnoreCollisionCheck(o, false);
    if (y == o) x->setIgnoreCollisionCheck(o, false);
  }
  ignores.erase(
      std::remove_if(ignores.begin(), ignores.end(), [o](auto& p) { return p.first == o || p.second == o; }),
      ignores.end());
}

void setBulletAllocator(void* (*alloc)(size_t), void (*release)(void*)) {
  btAlignedAllocSetCustom(alloc, release);
}

bool PhysicsWorld::ignoring(const Collider& a, const Collider& b) {
  btCollisionObject* oa = impl_->objectOf(a);
  btCollisionObject* ob = impl_->objectOf(b);
  return oa && ob && !oa->checkCollideWith(ob);
}

}  // namespace vetla
