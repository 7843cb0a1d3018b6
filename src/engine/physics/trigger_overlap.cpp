// Whether two shapes meet, for trigger pairs. A trigger needs a yes or a no, not contact points:
// Bullet's contact algorithms (box clipping, GJK with EPA for penetration depth) answer far
// more than that and were most of the cost of every step. Boxes, spheres and capsules (alone or
// as the parts of a body) are tested here exactly; any other shape keeps Bullet's algorithm.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace vetla {

namespace {

// A box, or a round shape: every point within r of the segment a-b (a sphere when a == b).
struct Prim {
  bool box = false;
  btTransform t;   // the box's pose
  btVector3 half;  // the box's half extents
  btVector3 a, b;  // the round shape's segment, world space
  btScalar r = 0;
};

bool unscaled(const btCollisionShape* s) {
  const btVector3& k = s->getLocalScaling();
  return k.x() == 1 && k.y() == 1 && k.z() == 1;
}

bool simplePrim(const btCollisionShape* s) {
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
      return unscaled(s);
    default:
      return false;
  }
}

Prim primOf(const btCollisionShape* s, const btTransform& t) {
  Prim p;
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      p.box = true;
      p.t = t;
      // The margin lies inside a box's extents: these are the box's true faces.
      p.half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      p.a = p.b = t.getOrigin();
      p.r = static_cast<const btSphereShape*>(s)->getRadius();
      break;
    default: {  // capsule, along its own up axis
      auto* c = static_cast<const btCapsuleShape*>(s);
      btVector3 axis(0, 0, 0);
      axis[c->getUpAxis()] = c->getHalfHeight();
      p.a = t * -axis;
      p.b = t * axis;
      p.r = c->getRadius();
      break;
    }
  }
  return p;
}

// Separating-axis test of two boxes: the three face normals of each and their nine cross
// products. Faces that only touch do not meet (as before, a contact needs depth). The small bias
// on the edge axes keeps near-parallel edges, whose cross product is almost nothing, from
// making a false separating axis.
bool boxesMeet(const Prim& x, const Prim& y) {
  const btMatrix3x3& ra = x.t.getBasis();
  const btMatrix3x3& rb = y.t.getBasis();
  btScalar R[3][3], AR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      AR[i][j] = std::fabs(R[i][j]);
    }
  const btVector3 d = y.t.getOrigin() - x.t.getOrigin();
  const btScalar T[3] = {d.dot(ra.getColumn(0)), d.dot(ra.getColumn(1)), d.dot(ra.getColumn(2))};
  const btVector3& a = x.half;
  const btVector3& b = y.half;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(T[i]) >= a[i] + b[0] * AR[i][0] + b[1] * AR[i][1] + b[2] * AR[i][2]) return false;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j]) >=
        a[0] * AR[0][j] + a[1] * AR[1][j] + a[2] * AR[2][j] + b[j])
      return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) AR[i][j] += btScalar(1e-6);
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra_ = a[i1] * AR[i2][j] + a[i2] * AR[i1][j];
      const btScalar rb_ = b[j1] * AR[i][j2] + b[j2] * AR[i][j1];
      if (std::fabs(T[i2] * R[i1][j] - T[i1] * R[i2][j]) >= ra_ + rb_) return false;
    }
  }
  return true;
}

// The least of a convex function of t over [0, 1], by golden-section search; distances from a
// moving point on a segment to a convex set are convex, so this finds the true nearest point.
template <class F>
btScalar minimumOver01(F f) {
  const btScalar g = btScalar(0.6180339887);
  btScalar lo = 0, hi = 1;
  btScalar m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
  btScalar f1 = f(m1), f2 = f(m2);
  for (int i = 0; i < 28; ++i) {
    if (f1 < f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - g * (hi - lo);
      f1 = f(m1);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + g * (hi - lo);
      f2 = f(m2);
    }
  }
  return std::min({f1, f2, f(0), f(1)});
}

btScalar squaredToBox(const btVector3& p, const btVector3& half) {
  btScalar s = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar e = std::fabs(p[i]) - half[i];
    if (e > 0) s += e * e;
  }
  return s;
}

btScalar squaredToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return (a + ab * t - p).length2();
}

bool roundMeetsBox(const Prim& round, const Prim& box) {
  const btTransform inv = box.t.inverse();
  const btVector3 a = inv * round.a, b = inv * round.b;
  const btScalar r2 = round.r * round.r;
  if (a == b) return squaredToBox(a, box.half) < r2;
  if (squaredToBox(a, box.half) < r2 || squaredToBox(b, box.half) < r2) return true;
  return minimumOver01([&](btScalar t) { return squaredToBox(a + (b - a) * t, box.half); }) < r2;
}

bool roundsMeet(const Prim& x, const Prim& y) {
  const btScalar r = x.r + y.r;
  if (x.a == x.b) return squaredToSegment(x.a, y.a, y.b) < r * r;
  return minimumOver01([&](btScalar t) { return squaredToSegment(x.a + (x.b - x.a) * t, y.a, y.b); }) < r * r;
}

bool primsMeet(const Prim& x, const Prim& y) {
  if (x.box && y.box) return boxesMeet(x, y);
  if (x.box) return roundMeetsBox(y, x);
  if (y.box) return roundMeetsBox(x, y);
  return roundsMeet(x, y);
}

// The object's shape as one primitive or, for a body, its parts; index -1 for a lone shape.
template <class F>
bool forEachPrim(const btCollisionObject* o, F f) {
  const btCollisionShape* s = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return f(primOf(s, t), -1);
  auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    if (f(primOf(c->getChildShape(i), t * c->getChildTransform(i)), i)) return true;
  return false;
}

}  // namespace

bool simpleTriggerShape(const btCollisionObject* o) {
  const btCollisionShape* s = o->getCollisionShape();
  if (!s) return false;
  if (s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return simplePrim(s);
  if (!unscaled(s)) return false;
  auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    if (!simplePrim(c->getChildShape(i))) return false;
  return true;
}

bool shapesMeet(const btCollisionObject* a, const btCollisionObject* b, int& indexA, int& indexB) {
  return forEachPrim(a, [&](const Prim& pa, int ia) {
    return forEachPrim(b, [&](const Prim& pb, int ib) {
      if (!primsMeet(pa, pb)) return false;
      indexA = ia;
      indexB = ib;
      return true;
    });
  });
}

}  // namespace vetla
