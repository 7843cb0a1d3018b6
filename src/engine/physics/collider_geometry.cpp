// Collider shapes as triangles: the walkable mesh build and the debug view both use these.
// Every triangle is wound so that (v1 - v0) x (v2 - v0) points out of the solid.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace vetla {

namespace {

// Turns the triangles of a convex solid that face inward.
void orient(const std::vector<Vec3>& v, std::vector<int>& t, Vec3 inside) {
  // The sign of (face normal) dot (face middle minus inside) tells which way a face looks:
  // negative means inward, and swapping two corners reverses it. This holds only for a convex
  // solid with inside strictly within it. A point lying on a face gives zero there, and that face
  // keeps whatever order it had.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vec3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    if (dot(cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(t[i + 1], t[i + 2]);
  }
}

// Takes t by value, since the flips made here must not reach the caller's list. Winding is settled
// while indices still count from v; they are then shifted by the vertices already in verts, so
// with 8 there, index 2 becomes 10.
void addConvex(const std::vector<Vec3>& v, std::vector<int> t, Vec3 inside, std::vector<Vec3>& verts,
               std::vector<int>& tris) {
  orient(v, t, inside);
  int base = static_cast<int>(verts.size());
  verts.insert(verts.end(), v.begin(), v.end());
  for (int i : t) tris.push_back(base + i);
}

void boxMesh(Vec3 half, std::vector<Vec3>& v, std::vector<int>& t) {
  v.clear();
  t.clear();
  // The bits of i pick the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is +x,
  // -y, +z.
  for (int i = 0; i < 8; ++i)
    v.push_back({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
  // Corners go around the rim of each face, so the split along f[0]-f[2] gives two triangles that
  // do not overlap: 0, 1, 3, 2 becomes 0, 1, 3 and 0, 3, 2. The direction around the rim does not
  // matter, because orient settles it.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& f : faces) t.insert(t.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  orient(v, t, {0, 0, 0});
}

// A capsule (or sphere, with no middle) along y: rings of 8 around, 3 per cap.
void capsuleMesh(float r, float half, std::vector<Vec3>& v, std::vector<int>& t) {
  v.clear();
  t.clear();
  const int seg = 8, rings = 3;
  v.push_back({0, half + r, 0});
  std::vector<float> ys, rs;
  for (int i = 1; i <= rings; ++i) {
    float a = (kPi / 2) * static_cast<float>(i) / rings;
    ys.push_back(half + r * std::cos(a));
    rs.push_back(r * std::sin(a));
  }
  // With a middle part the equator is needed twice, at +half and -half. A sphere starts one ring
  // later, or two rings would coincide and leave flat triangles between them. That makes 6 rings
  // (50 vertices with the poles) for a capsule and 5 (42) for a sphere.
  for (int i = half > 0 ? rings : rings - 1; i >= 1; --i) {
    float a = (kPi / 2) * static_cast<float>(i) / rings;
    ys.push_back(-half - r * std::cos(a));
    rs.push_back(r * std::sin(a));
  }
  for (size_t ring = 0; ring < ys.size(); ++ring)
    for (int s = 0; s < seg; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / seg;
      v.push_back({rs[ring] * std::cos(a), ys[ring], rs[ring] * std::sin(a)});
    }
  int bottom = static_cast<int>(v.size());
  v.push_back({0, -half - r, 0});
  int nr = static_cast<int>(ys.size());
  for (int s = 0; s < seg; ++s) t.insert(t.end(), {0, 1 + s, 1 + (s + 1) % seg});
  for (int ring = 0; ring + 1 < nr; ++ring)
    for (int s = 0; s < seg; ++s) {
      // Vertex 0 is the top pole, so rings start at 1. The modulo closes the seam: ring 1, s = 7
      // gives a = 16, b = 9, c = 24, d = 17.
      int a = 1 + ring * seg + s, b = 1 + ring * seg + (s + 1) % seg;
      int c = a + seg, d = b + seg;
      t.insert(t.end(), {a, c, d, a, d, b});
    }
  for (int s = 0; s < seg; ++s) {
    int a = 1 + (nr - 1) * seg + s, b = 1 + (nr - 1) * seg + (s + 1) % seg;
    t.insert(t.end(), {bottom, a, b});
  }
  orient(v, t, {0, 0, 0});
}

}  // namespace

void MeshCollider::localMesh(std::vector<Vec3>& verts, std::vector<int>& tris) const {
  verts.clear();
  tris.clear();
  if (primitive == "plane") {
    // A single-sided 10 by 10 square, wound by hand to face +y; there is no inside point to orient
    // it by.
    verts = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    tris = {0, 1, 2, 0, 2, 3};
  } else if (primitive == "ramp") {
    std::vector<Vec3> v = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {-.5f, -.5f, .5f},
                           {.5f, -.5f, .5f},   {-.5f, .5f, .5f},  {.5f, .5f, .5f}};
    std::vector<int> t = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 0, 1, 5, 0, 5, 4, 0, 2, 4, 1, 3, 5};
    // The inside point is the average of the six corners. The origin would not do, because the
    // slope is the plane y = z and passes through it, so the slope's facing test would come out as
    // zero.
    addConvex(v, t, {0, -1.0f / 6, 1.0f / 6}, verts, tris);
  } else if (primitive == "cylinder") {
    const int seg = 12;
    std::vector<Vec3> v;
    std::vector<int> t;
    for (int s = 0; s < seg; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / seg;
      v.push_back({0.5f * std::cos(a), 1, 0.5f * std::sin(a)});
      v.push_back({0.5f * std::cos(a), -1, 0.5f * std::sin(a)});
    }
    for (int s = 0; s < seg; ++s) {
      int a = 2 * s, b = 2 * ((s + 1) % seg);
      t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
      // The caps are fans from vertices 0 (top) and 1 (bottom). The first and last segments
      // already touch those vertices and would give triangles with a repeated corner.
      if (s > 0 && s + 1 < seg) {
        t.insert(t.end(), {0, a, b});
        t.insert(t.end(), {1, a + 1, b + 1});
      }
    }
    addConvex(v, t, {0, 0, 0}, verts, tris);
  } else {
    verts = vertices;
    for (int i : triangles)
      if (i >= 0 && i < static_cast<int>(vertices.size())) tris.push_back(i);
    // Keeps whole triangles only: 8 indices are cut to 6.
    tris.resize(tris.size() / 3 * 3);
  }
}

// Appends to both lists without clearing them, so a caller can gather many colliders into one
// mesh. The results are in world space.
void appendColliderTriangles(const Collider& c, std::vector<Vec3>& verts, std::vector<int>& tris) {
  const Transform& tr = c.transform();
  Vec3 k = tr.lossyScale();
  Quat rot = tr.rotation();
  Vec3 pos = tr.position();
  std::vector<Vec3> v;
  std::vector<int> t;
  Vec3 localCenter = scale(k, c.center);
  bool scaled = true;  // local points still need the object's scale
  switch (c.shape()) {
    case ColliderShape::Box: {
      Vec3 s = static_cast<const BoxCollider&>(c).size;
      boxMesh(s * 0.5f, v, t);
      break;
    }
    case ColliderShape::Sphere: {
      // The largest absolute axis keeps it round under uneven scale: radius 0.5 with scale (1, 2,
      // -3) gives 1.5.
      float r = static_cast<const SphereCollider&>(c).radius *
                std::max({std::fabs(k.x), std::fabs(k.y), std::fabs(k.z)});
      capsuleMesh(r, 0, v, t);
      scaled = false;
      break;
    }
    case ColliderShape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      float r = cap.radius * std::max(std::fabs(k.x), std::fabs(k.z));
      float half = std::max(0.0f, cap.height * std::fabs(k.y) * 0.5f - r);
      capsuleMesh(r, half, v, t);
      if (cap.direction != 1) {
        Quat turn = cap.direction == 0 ? Quat::euler(0, 0, 90) : Quat::euler(90, 0, 0);
        for (Vec3& p : v) p = turn * p;
      }
      scaled = false;
      break;
    }
    case ColliderShape::Character: {
      auto& cc = static_cast<const CharacterController&>(c);
      capsuleMesh(cc.radius, std::max(0.0f, cc.height * 0.5f - cc.radius), v, t);
      // The character capsule stays upright and unscaled whatever its transform says.
      rot = Quat::identity();
      localCenter = c.center;
      scaled = false;
      break;
    }
    case ColliderShape::Mesh:
      static_cast<const MeshCollider&>(c).localMesh(v, t);
      break;
  }
  int base = static_cast<int>(verts.size());
  for (Vec3 p : v) {
    Vec3 local = scaled ? scale(k, p) : p;
    // The scaled centre is added before the turn, so the offset rotates with the object.
    verts.push_back(pos + rot * (localCenter + local));
  }
  // A mirrored scale turns the winding inside out; turn it back.
  bool mirrored = scaled && k.x * k.y * k.z < 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    tris.push_back(base + t[i]);
    // Scale (-1, 1, 1) has a negative product, so 0, 1, 2 is written as 0, 2, 1. Two negative axes
    // cancel out and need no swap.
    tris.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
    tris.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
  }
}

}  // namespace vetla
