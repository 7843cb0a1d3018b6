// The character capsule: a kinematic capsule moved by sweeps, in three passes (lift by the
// step height, slide sideways, settle back down), so it climbs small steps and slides on walls.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/physics/physics_internal.h"
#include "platform/log.h"
#include "platform/time.h"

namespace vetla {

namespace {

// Walks up from the object's owner, so colliders on child objects count as the character's own. An
// object with neither tag has no owner here and can block.
bool ownedBy(const btCollisionObject* o, const GameObject* self) {
  const GameObject* g = nullptr;
  if (o->getUserIndex() == kTagCollider)
    g = &static_cast<const ColliderSlot*>(o->getUserPointer())->collider->gameObject();
  else if (o->getUserIndex() == kTagBody)
    g = &static_cast<const BodySlot*>(o->getUserPointer())->rb->gameObject();
  for (; g; g = g->parent())
    if (g == self) return true;
  return false;
}

// What the capsule runs into: solid colliders that are not its own and not ignored.
bool blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, const GameObject* selfGo) {
  if (!(proxy->m_collisionFilterGroup & kGroupSolid)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // Both sides are asked, since an ignored pair may be recorded on just one of the two objects.
  if (o == self || !self->checkCollideWith(o) || !o->checkCollideWith(self)) return false;
  return !ownedBy(o, selfGo);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsWorld::Impl& m, const btCollisionObject* mover, const GameObject* go,
                const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to),
        impl(m),
        self(mover),
        selfGo(go),
        dir((to - from).normalized()) {
    // The group and mask let the broadphase drop most pairs early; blocks() then decides on those
    // that remain.
    m_collisionFilterGroup = kGroupKinematic;
    m_collisionFilterMask = kGroupSolid;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(proxy, self, selfGo); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning the old fraction leaves the hit unrecorded and the sweep goes on. A floor under a
    // sideways move has a dot product of 0 and is dropped here, so standing on it does not stop
    // the walk.
    if (n.dot(dir) > -1e-3f) return m_closestHitFraction;  // touching while moving away
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hitCollider = impl.colliderOf(r.m_hitCollisionObject, child);
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsWorld::Impl& impl;
  const btCollisionObject* self;
  const GameObject* selfGo;
  btVector3 dir;
  Collider* hitCollider = nullptr;
};

// Keeps the deepest overlap only. The starting depth of 0.0001 acts as the threshold below which a
// contact is ignored.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* mover, const GameObject* go) : self(mover), selfGo(go) {
    m_collisionFilterGroup = kGroupKinematic;
    m_collisionFilterMask = kGroupSolid;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(proxy, self, selfGo); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    if (d < -depth) {
      depth = -d;
      // Bullet's normal points from B towards A. It is turned round when the character is B, so
      // that it always leads out of the other object.
      normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const btCollisionObject* self;
  const GameObject* selfGo;
  float depth = 1e-4f;
  btVector3 normal{0, 0, 0};
};

struct Hit {
  Collider* collider;
  Vec3 point, normal, direction;
};

// The working state of one move. The position runs ahead of the Bullet object, which is only
// brought along by place(); the sweeps take their start from pos directly.
struct Mover {
  PhysicsWorld::Impl& m;
  btCollisionObject* self;
  const btConvexShape* shape;
  const GameObject* go;
  float skin;
  float cosSlope;
  Vec3 pos;
  std::array<Hit, 8> hits{};
  int hitCount = 0;
  int flags = 0;
  bool grounded = false;
  float stepTop = -1e30f;  // while settling after a step: contacts up to here count as ground
  Vec3 lastPoint;

  void place() { self->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(pos))); }

  // The first contact with a collider is the one reported, so a later pass cannot replace its
  // direction. Beyond eight colliders, further ones are dropped.
  void remember(Collider* c, Vec3 point, Vec3 normal, Vec3 direction) {
    if (!c) return;
    for (int i = 0; i < hitCount; ++i)
      if (hits[size_t(i)].collider == c) return;
    if (hitCount < static_cast<int>(hits.size())) hits[size_t(hitCount++)] = {c, point, normal, direction};
  }

  // Sweeps by delta; moves up to the first hit (less the skin) and reports it.
  bool sweep(Vec3 delta, Vec3& normal) {
    float len = delta.length();
    if (len < 1e-6f) return false;
    btVector3 from = bt(pos), to = bt(pos + delta);
    SweepCallback cb(m, self, go, from, to);
    m.world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.hasHit()) {
      pos += delta;
      return false;
    }
    // Stops one skin width short and never goes backwards. A move of 0.5 hitting at fraction 0.6
    // with a skin of 0.08 travels 0.22; at fraction 0.1 it stays put.
    float travel = std::max(0.0f, cb.m_closestHitFraction * len - skin);
    pos += delta * (travel / len);
    normal = vt(cb.m_hitNormalWorld.normalized());
    lastPoint = vt(cb.m_hitPointWorld);
    remember(cb.hitCollider, lastPoint, normal, delta / len);
    return true;
  }

  // Pushes the capsule out of what it overlaps, deepest contact first, as a push may lead into
  // something else. A depth of 0.1 with a skin of 0.08 moves it 0.14.
  void recover() {
    for (int i = 0; i < 4; ++i) {
      // contactTest uses the object's own transform, so it must be moved to pos before each test,
      // and once more after the last push.
      place();
      PenetrationCallback cb(self, go);
      m.world.contactTest(self, cb);
      if (cb.depth <= 1e-4f || cb.normal.length2() < 1e-8f) break;
      pos += vt(cb.normal.normalized()) * (cb.depth + skin * 0.5f);
    }
    place();
  }

  // Up to four sweeps, each time keeping only the part of the rest along the surface.
  void slide(Vec3 delta, bool sideways) {
    for (int i = 0; i < 4 && delta.sqrLength() > 1e-12f; ++i) {
      Vec3 before = pos;
      Vec3 n;
      if (!sweep(delta, n)) return;
      if (sideways) {
        flags |= CollidedSides;
        // With a limit of 45 degrees cosSlope is about 0.707: a 60 degree slope has n.y 0.5 and
        // acts as a wall, while a 30 degree one has 0.866 and keeps its normal, so the rest of the
        // move climbs it.
        if (n.y < cosSlope) {
          // Too steep to walk: a wall, slid along flat.
          n.y = 0;
          // A normal that is straight up or down leaves no sideways direction to slide along.
          if (n.sqrLength() < 1e-8f) return;
          n = n.normalized();
        }
      } else if (n.y >= cosSlope || (n.y > 0 && lastPoint.y <= stepTop)) {
        // Walkable, or the edge of a step it has just climbed.
        grounded = true;
        flags |= CollidedBelow;
        return;
      } else if (n.y < -0.1f) {
        flags |= CollidedAbove;
        return;
      } else if (n.y > 0) {
        flags |= CollidedBelow;  // a steep slope: touched below, slides off
      }
      // Takes off the part already travelled, then the part going into the surface. With (0.6, 0,
      // 0) left and a normal of (-0.8, 0, 0.6), (0.216, 0, 0.288) remains.
      delta = delta - (pos - before);
      delta = delta - n * dot(delta, n);
    }
  }
};

void callHit(GameObject& go, const ControllerHit& hit) {
  // Goes by index because a handler may add or remove components while the list is being walked.
  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* b = go.components()[i]->asBehaviour();
    if (!b || !b->alive() || !b->isActiveAndEnabled()) continue;
    // Checked before each call, since an earlier handler may have destroyed the collider.
    if (!hit.collider->alive()) return;
    try {
      b->onControllerColliderHit(hit);
    } catch (const std::exception& e) {
      logBehaviourFailure(*b, "controller hit call", e.what());  // once while it repeats
    } catch (...) {
      logBehaviourFailure(*b, "controller hit call", "an error that is not a std::exception");
    }
  }
}

}  // namespace

// Recovers from overlap, lifts, slides, settles, and writes the result back before any handler is
// called. Returns the collision flags, or 0 with last unchanged if the capsule is not in the
// world.
int PhysicsWorld::moveCharacter(CharacterController& cc, Vec3 disp, CharacterMove& last) {
  Impl& m = *impl_;
  ProfileScope timed(profileSlot(m.engine, &FrameProfile::characterMoves));
  // A changed parameter or a pose set by script since the last move is brought into Bullet first,
  // or the sweeps would use an old shape.
  ColliderSlot* s = m.slotOf(&cc);
  if (s && (!s->inWorld || !(m.paramsOf(cc) == s->params) || chainSignature(cc.gameObject()) != s->sig))
    m.syncCollider(s, true);
  if (m.pendingAdds || m.structureDirty) m.prepare(false);
  if (!s || !s->inWorld || !s->shape) return 0;

  Transform& tr = cc.transform();
  // The centre turns with the object, but the capsule itself is always swept upright.
  Vec3 offset = tr.rotation() * cc.center;
  Vec3 start = tr.position() + offset;
  Mover mv{m,
           s->object,
           static_cast<const btConvexShape*>(s->shape),
           &cc.gameObject(),
           std::max(cc.skinWidth, 1e-3f),
           std::cos(clamp(cc.slopeLimit, 0.0f, 89.0f) * kDeg2Rad),
           start,
           {},
           0,
           0,
           false,
           -1e30f,
           {}};
  mv.recover();

  Vec3 side{disp.x, 0, disp.z};
  bool walking = side.sqrLength() > 1e-12f;
  float rise = std::max(disp.y, 0.0f);
  float lift = walking ? std::max(cc.stepOffset, 0.0f) : 0.0f;
  float lifted = 0;
  // Jump and step lift are one upward sweep, so a low ceiling shortens both together.
  if (rise + lift > 0) {
    float y0 = mv.pos.y;
    Vec3 n;
    if (mv.sweep({0, rise + lift, 0}, n)) mv.flags |= CollidedAbove;
    lifted = mv.pos.y - y0;
  }
  if (walking) {
    Vec3 from = mv.pos;
    int flagsBefore = mv.flags;
    mv.slide(side, true);
    if (lifted > 0 && (mv.flags & CollidedSides)) {
      // Lifted, it ran into something (a low lintel, a crawl hole): try again at floor height
      // and keep whichever got further.
      Vec3 liftedEnd = mv.pos;
      int liftedFlags = mv.flags;
      mv.pos = from - Vec3{0, lifted, 0};
      mv.flags = flagsBefore;
      mv.slide(side, true);
      // Only horizontal distance counts. On a tie the run at floor height wins, and lifted becomes
      // 0 because there is no step height left to give back.
      Vec3 a = liftedEnd - from, b = mv.pos - (from - Vec3{0, lifted, 0});
      if (a.x * a.x + a.z * a.z >= b.x * b.x + b.z * b.z + 1e-8f) {
        mv.pos = liftedEnd;
        mv.flags = liftedFlags;
      } else {
        lifted = 0;
      }
    }
  }
  // Give back the step lift (but keep what the move itself asked to rise), then fall.
  float stepLifted = std::max(0.0f, lifted - rise);
  // With a rise of 0.1 and a step of 0.3, a ceiling that allows only 0.25 leaves 0.15 to give
  // back, so the asked rise of 0.1 is kept.
  float down = stepLifted + std::max(-disp.y, 0.0f);
  // The highest point a climbed step can have, measured from the feet at the start. Centre 1,
  // height 2, step 0.3 and skin 0.08 give 0.38; an edge touched below that counts as ground even
  // if its normal is steep.
  mv.stepTop = start.y - cc.height * 0.5f + std::max(cc.stepOffset, 0.0f) + mv.skin;
  // When nothing is to be given back and no fall is asked for, there is no downward sweep and
  // grounded stays false.
  if (down > 0) mv.slide({0, -down, 0}, false);

  tr.setPosition(mv.pos - offset);
  mv.place();
  m.world.updateSingleAabb(s->object);
  // Taken after the transform was written, so the next move does not see its own result as a
  // change by script.
  s->sig = chainSignature(cc.gameObject());

  float dt = Time::deltaTime();
  // Measured from what was really travelled, including the push out of overlaps, not from the
  // displacement asked for.
  last.velocity = dt > 0 ? (mv.pos - start) / dt : Vec3{};
  last.grounded = mv.grounded;
  last.flags = mv.flags;

  // Handlers come last because they may move or destroy the character; by now its position, flags
  // and velocity are complete.
  if (mv.hitCount > 0) {
    float len = disp.length();
    for (int i = 0; i < mv.hitCount; ++i) {
      const Hit& h = mv.hits[size_t(i)];
      // The direction of the pass that met it: sideways for walls and bodies, down for floors.
      ControllerHit hit{&cc, h.collider, h.point, h.normal, h.direction, len};
      if (!h.collider->alive() || !cc.alive()) break;
      callHit(cc.gameObject(), hit);
    }
  }
  return mv.flags;
}

void PhysicsWorld::setCharacterHeight(CharacterController& cc, float h) {
  cc.height = std::max(h, 0.0f);
  // The shape must follow the new height at once; without a slot only the field changes.
  if (ColliderSlot* s = impl_->slotOf(&cc)) impl_->syncCollider(s, true);
}

}  // namespace vetla
