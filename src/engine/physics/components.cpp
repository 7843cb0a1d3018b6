// The physics components' own operations; each hands over to the engine's physics back end.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace vetla {

// Forwards component operations to the current physics world, which is looked up afresh at each
// call. Colliders, bodies and hinges share one life cycle: creation adds them, a switch reports a
// change, destruction removes them. Without a current world, forwarding is skipped and reads
// return a default. Bounds, containment and body lookup are worked out here instead, from the
// component's own fields and the scene, and the ray code uses containment to reject hits from
// within a shape.
VETLA_REGISTER(BoxCollider);
VETLA_REGISTER(SphereCollider);
VETLA_REGISTER(CapsuleCollider);
VETLA_REGISTER(MeshCollider);
VETLA_REGISTER(Rigidbody);
VETLA_REGISTER(CharacterController);
VETLA_REGISTER(HingeJoint);

namespace {
// May be null, so callers test the result before using it.
PhysicsWorld* physics() { return PhysicsWorld::current(); }
}  // namespace

// ---- colliders ----

void Collider::onCreated() {
  if (auto* p = physics()) p->add(this);
}
void Collider::onActiveChanged(bool) {
  if (auto* p = physics()) p->changed(this);
}
void Collider::onDestroyed() {
  if (auto* p = physics()) p->remove(this);
}

// The early return keeps a repeated call from reporting a change that did not happen.
void Collider::setEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  if (auto* p = physics()) p->changed(this);
}

// The search starts at the collider's own object and climbs the parents, so the nearest body wins.
// The character capsule is left out: it is never a part of a body.
Rigidbody* Collider::attachedRigidbody() const {
  if (shape_ == ColliderShape::Character) return nullptr;
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* rb = g->getComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::bounds(Vec3& lo, Vec3& hi) const {
  std::vector<Vec3> v;
  std::vector<int> t;
  appendColliderTriangles(*this, v, t);
  // No triangles: the box shrinks to a single point at the object's position, which boundsCenter
  // then returns too.
  if (v.empty()) {
    lo = hi = transform().position();
    return;
  }
  // Seeded from a real vertex, not from zero, or a collider far from the origin would get a box
  // stretched back to it.
  lo = hi = v[0];
  for (Vec3 p : v) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

Vec3 Collider::boundsCenter() const {
  Vec3 lo, hi;
  bounds(lo, hi);
  return (lo + hi) * 0.5f;
}

namespace {
// Distance from p to the segment a-b.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.sqrLength();
  // Clamping keeps the nearest point on the segment. With a = (0,0,0) and b = (10,0,0), p =
  // (4,3,0) gives t = 0.4 and distance 3, while p = (13,4,0) clamps to t = 1 and distance 5. A
  // segment of no length takes t = 0 and measures to a.
  float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0;
  return distance(p, a + ab * t);
}
}  // namespace

// All tests are strict, so a point exactly on the surface counts as outside.
bool Collider::containsPoint(Vec3 world) const {
  const Transform& tr = transform();
  Vec3 k = tr.lossyScale();
  // Centres use the signed scale, so a mirrored object mirrors its offset; sizes use the absolute
  // one, so they stay positive.
  Vec3 ak{std::fabs(k.x), std::fabs(k.y), std::fabs(k.z)};
  switch (shape_) {
    case ColliderShape::Box: {
      // Only rotation and position are undone, not scale, so local is still in world lengths and
      // must be compared with scaled half extents: size 2 at scale 3 gives h = 3.
      Vec3 local = tr.rotation().inverse() * (world - tr.position()) - scale(k, center);
      Vec3 h = scale(static_cast<const BoxCollider*>(this)->size, ak) * 0.5f;
      return std::fabs(local.x) < std::fabs(h.x) && std::fabs(local.y) < std::fabs(h.y) &&
             std::fabs(local.z) < std::fabs(h.z);
    }
    case ColliderShape::Sphere: {
      Vec3 c = tr.position() + tr.rotation() * scale(k, center);
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1,2,3) becomes 1.5.
      return distance(world, c) <
             static_cast<const SphereCollider*>(this)->radius * std::max({ak.x, ak.y, ak.z});
    }
    case ColliderShape::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(this);
      int d = std::clamp(cap->direction, 0, 2);
      Vec3 axis = d == 0 ? Vec3::right() : d == 1 ? Vec3::up() : Vec3::forward();
      float axisScale = d == 0 ? ak.x : d == 1 ? ak.y : ak.z;
      float side = d == 0 ? std::max(ak.y, ak.z) : d == 1 ? std::max(ak.x, ak.z) : std::max(ak.x, ak.y);
      float r = cap->radius * side;
      // Half the length of the inner segment, without the round caps: height 2 and radius 0.5 at
      // scale 1 give 0.5. A capsule no taller than its diameter gets 0 and is tested as a sphere.
      float half = std::max(0.0f, cap->height * axisScale * 0.5f - r);
      Vec3 c = tr.position() + tr.rotation() * scale(k, center);
      Vec3 ax = tr.rotation() * axis;
      return segmentDistance(world, c - ax * half, c + ax * half) < r;
    }
    case ColliderShape::Character: {
      auto* cc = static_cast<const CharacterController*>(this);
      // The character ignores scale, and its segment follows world up however the object is
      // turned; only the centre offset rotates.
      Vec3 c = tr.position() + tr.rotation() * center;
      float half = std::max(0.0f, cc->height * 0.5f - cc->radius);
      return segmentDistance(world, c - Vec3::up() * half, c + Vec3::up() * half) < cc->radius;
    }
    // A mesh is never reported as containing a point, so the ray callback has a separate check for
    // it.
    case ColliderShape::Mesh:
      return false;
  }
  return false;
}

// ---- bodies ----

void Rigidbody::onCreated() {
  if (auto* p = physics()) p->add(this);
}
void Rigidbody::onActiveChanged(bool) {
  if (auto* p = physics()) p->changed(this);
}
void Rigidbody::onDestroyed() {
  if (auto* p = physics()) p->remove(this);
}

Vec3 Rigidbody::velocity() const {
  auto* p = physics();
  return p ? p->velocity(*this) : Vec3{};
}
void Rigidbody::setVelocity(Vec3 v) {
  if (auto* p = physics()) p->setVelocity(*this, v);
}
Vec3 Rigidbody::angularVelocity() const {
  auto* p = physics();
  return p ? p->angularVelocity(*this) : Vec3{};
}
void Rigidbody::setAngularVelocity(Vec3 w) {
  if (auto* p = physics()) p->setAngularVelocity(*this, w);
}
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // The null point marks a force given without a point of application; addForceAtPosition passes
  // one.
  if (auto* p = physics()) p->addForce(*this, force, mode, nullptr);
}
void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (auto* p = physics()) p->addForce(*this, force, mode, &worldPoint);
}
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (auto* p = physics()) p->addTorque(*this, torque, mode);
}
void Rigidbody::setKinematic(bool kinematic) {
  // The flag is stored before the world is told, and is kept even when there is no world.
  isKinematic = kinematic;
  if (auto* p = physics()) p->applyKinematic(*this);
}
bool Rigidbody::isSleeping() const {
  auto* p = physics();
  return p && p->isSleeping(*this);
}
void Rigidbody::wakeUp() {
  if (auto* p = physics()) p->wakeUp(*this);
}

// ---- character capsule ----

int CharacterController::move(Vec3 displacement) {
  auto* p = physics();
  return p ? p->moveCharacter(*this, displacement, last_) : 0;
}

void CharacterController::setHeight(float h) {
  // With a world, the change of height is left to it; the field is written directly only when
  // there is none.
  if (auto* p = physics())
    p->setCharacterHeight(*this, h);
  else
    height = h;
}

// ---- joints ----

void HingeJoint::onCreated() {
  if (auto* p = physics()) p->add(this);
}
void HingeJoint::onActiveChanged(bool) {
  if (auto* p = physics()) p->changed(this);
}
void HingeJoint::onDestroyed() {
  if (auto* p = physics()) p->remove(this);
}

// ---- queries ----

namespace Physics {

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  auto* p = physics();
  return p && p->raycast(origin, direction, maxDistance, layerMask, &hit);
}
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
  auto* p = physics();
  return p && p->raycast(origin, direction, maxDistance, layerMask, nullptr);
}
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}
bool linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask) {
  float len = distance(start, end);
  if (len <= 0) return false;
  // The direction needs no normalising, since the world's raycast divides by its length; len
  // limits the cast to the end point.
  return raycast(start, end - start, hit, len, layerMask);
}
bool linecast(Vec3 start, Vec3 end, int layerMask) {
  RaycastHit hit;
  return linecast(start, end, hit, layerMask);
}

void ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (auto* p = physics()) p->ignore(a, b, ignore);
}
bool isIgnoringCollision(const Collider& a, const Collider& b) {
  auto* p = physics();
  return p && p->ignoring(a, b);
}

Vec3 gravity() {
  auto* p = physics();
  // Without a world this answers with the same value a new world starts with.
  return p ? p->gravity() : Vec3{0, -9.81f, 0};
}
void setGravity(Vec3 g) {
  if (auto* p = physics()) p->setGravity(g);
}

void debugColliderTriangles(std::vector<Vec3>& verts, std::vector<int>& tris, bool triggers) {
  // Cleared before the engine check, so a caller reusing its lists gets empty ones, not old
  // triangles, when no engine runs.
  verts.clear();
  tris.clear();
  Engine* e = Engine::current();
  if (!e) return;
  for (GameObject* o : e->world().objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (Component* c : o->components())
      if (auto* col = dynamic_cast<Collider*>(c))
        if (col->enabled && (triggers || !col->isTrigger)) appendColliderTriangles(*col, verts, tris);
  }
}

void setRecordRays(bool on) {
  if (auto* p = physics()) p->recordRays = on;
}
const std::vector<DebugRay>& recentRays() {
  // A static empty list, so the returned reference stays valid when there is no world.
  static const std::vector<DebugRay> none;
  auto* p = physics();
  return p ? p->rays() : none;
}

}  // namespace Physics

}  // namespace vetla
