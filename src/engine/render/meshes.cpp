/*
 * Builds the primitive shapes as vertex and index lists, and finds a primitive by its name. Each
 * shape is put together from quads, boxes, lathed surfaces, discs or single triangles, and the
 * winding is settled in one place, from the normals, whatever order the corners come in. Vertices
 * must therefore be added, with their outward normals, before a triangle uses them. Faces that
 * meet at a hard edge get vertices of their own, since a vertex holds one normal.
 */
#include "engine/render/meshes.h"

#include <cmath>

namespace vetla {

namespace {

// Grows one mesh. Indices are 16 bits wide, which is ample here: the capsule, the largest lathe,
// has 21 rings of 25 vertices, 525 in all.
class Builder {
 public:
  MeshData data;

  uint16_t vertex(Vec3 p, Vec3 n, float u, float v) {
    data.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<uint16_t>(data.vertices.size() - 1);
  }
  // Seen from outside, a front face winds counter-clockwise on screen, which in this
  // left-handed world puts the edges' cross product against the outward normal.
  void triangle(uint16_t a, uint16_t b, uint16_t c) {
    const MeshVertex &A = data.vertices[a], &B = data.vertices[b], &C = data.vertices[c];
    Vec3 e1{B.px - A.px, B.py - A.py, B.pz - A.pz}, e2{C.px - A.px, C.py - A.py, C.pz - A.pz};
    Vec3 n{A.nx + B.nx + C.nx, A.ny + B.ny + C.ny, A.nz + B.nz + C.nz};
    // Swapping two corners reverses the cross product. The plane's first triangle has edges
    // (1,0,0) and (1,0,1), whose cross product (0,-1,0) is against the normal (0,1,0), so it stays
    // as given. Summing three normals serves curved surfaces, where they differ.
    if (dot(cross(e1, e2), n) > 0) std::swap(b, c);
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  // A flat quad with outward normal n about centre c; u and v are half extents.
  void quad(Vec3 c, Vec3 n, Vec3 u, Vec3 v, float uScale = 1, float vScale = 1) {
    uint16_t a = vertex(c - u - v, n, 0, 0);
    uint16_t b = vertex(c + u - v, n, uScale, 0);
    uint16_t d = vertex(c + u + v, n, uScale, vScale);
    uint16_t e = vertex(c - u + v, n, 0, vScale);
    triangle(a, b, d);
    triangle(a, d, e);
  }
  // Six separate quads, 24 vertices. The half extents are signed so that on each face u runs to
  // the right and v upward for a viewer outside.
  void box(Vec3 c, Vec3 half) {
    const Vec3 x{half.x, 0, 0}, y{0, half.y, 0}, z{0, 0, half.z};
    quad(c - z, {0, 0, -1}, x, y);
    quad(c + z, {0, 0, 1}, x * -1, y);
    quad(c - x, {-1, 0, 0}, z * -1, y);
    quad(c + x, {1, 0, 0}, z, y);
    quad(c + y, {0, 1, 0}, x, z);
    quad(c - y, {0, -1, 0}, x, z * -1);
  }
  // A surface of revolution about y: radius(t) and height(t) for t in 0..1 from bottom to top.
  template <class R, class H, class N>
  void lathe(int rings, int segments, R radius, H height, N normalOf) {
    const uint16_t base = static_cast<uint16_t>(data.vertices.size());
    for (int i = 0; i <= rings; ++i) {
      float t = static_cast<float>(i) / rings;
      // The last column repeats the first position with u = 1 instead of 0, or the texture would
      // run backwards across the closing segment.
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        float r = radius(t);
        Vec3 p{std::sin(a) * r, height(t), std::cos(a) * r};
        vertex(p, normalOf(t, a), static_cast<float>(s) / segments, t);
      }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i)
      for (int s = 0; s < segments; ++s) {
        uint16_t a = static_cast<uint16_t>(base + i * row + s), b = static_cast<uint16_t>(a + 1);
        uint16_t c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
        // At a pole the ring shrinks to a point, so one triangle of each cell has no area and is
        // left out. The small threshold is there because the cosine does not come out as exactly
        // zero.
        if (i > 0 || radius(0) > 1e-5f) triangle(a, b, d);
        if (i < rings - 1 || radius(1) > 1e-5f) triangle(a, d, c);
      }
  }
  void disc(float y, float r, int segments, bool up) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    // The disc has its own rim vertices, with normals along y, so a cylinder's edge stays sharp
    // against its tube.
    uint16_t centre = vertex({0, y, 0}, n, 0.5f, 0.5f);
    uint16_t first = static_cast<uint16_t>(data.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      vertex({std::sin(a) * r, y, std::cos(a) * r}, n, 0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f);
    }
    for (int s = 0; s < segments; ++s)
      triangle(centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
  }
};

// t = 0 points straight down, 0.5 level and 1 straight up, and the length stays 1.
Vec3 sphereNormal(float t, float a) {
  float phi = kPi * (t - 0.5f);
  return {std::sin(a) * std::cos(phi), std::sin(phi), std::cos(a) * std::cos(phi)};
}

}  // namespace

bool primitiveByName(std::string_view name, Primitive& out) {
  static constexpr std::string_view names[] = {"box",    "plane",   "quad", "cylinder",
                                               "sphere", "capsule", "ramp", "stairs"};
  // The position in `names` is cast to the enum, so both must keep the same order. `out` is
  // untouched when nothing matches.
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i)
    if (name == names[i]) return out = static_cast<Primitive>(i), true;
  if (name == "cube") return out = Primitive::Box, true;
  return false;
}

MeshData buildPrimitive(Primitive p) {
  Builder b;
  constexpr int kSegments = 24;
  switch (p) {
    case Primitive::Box:
      b.box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
      break;
    case Primitive::Plane:
      b.quad({0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
      break;
    case Primitive::Quad:
      b.quad({0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
      break;
    case Primitive::Cylinder:
      b.lathe(
          1, kSegments, [](float) { return 0.5f; }, [](float t) { return t - 0.5f; },
          [](float, float a) {
            return Vec3{std::sin(a), 0, std::cos(a)};
          });
      b.disc(0.5f, 0.5f, kSegments, true);
      b.disc(-0.5f, 0.5f, kSegments, false);
      break;
    case Primitive::Sphere:
      b.lathe(
          16, kSegments, [](float t) { return 0.5f * std::cos(kPi * (t - 0.5f)); },
          [](float t) { return 0.5f * std::sin(kPi * (t - 0.5f)); }, sphereNormal);
      break;
    case Primitive::Capsule: {
      // Two half spheres joined by a tube: height 2, radius 0.5.
      auto radius = [](float t) {
        if (t < 0.25f) return 0.5f * std::cos(kPi * (t / 0.25f - 1) * 0.5f);
        if (t > 0.75f) return 0.5f * std::cos(kPi * ((t - 0.75f) / 0.25f) * 0.5f);
        return 0.5f;
      };
      auto height = [](float t) {
        if (t < 0.25f) return -0.5f + 0.5f * std::sin(kPi * (t / 0.25f - 1) * 0.5f);
        if (t > 0.75f) return 0.5f + 0.5f * std::sin(kPi * ((t - 0.75f) / 0.25f) * 0.5f);
        return (t - 0.5f) * 2.0f;
      };
      auto normal = [](float t, float a) {
        float phi = 0;
        if (t < 0.25f) phi = kPi * (t / 0.25f - 1) * 0.5f;
        if (t > 0.75f) phi = kPi * ((t - 0.75f) / 0.25f) * 0.5f;
        return Vec3{std::sin(a) * std::cos(phi), std::sin(phi), std::cos(a) * std::cos(phi)};
      };
      // Of 20 rings, 5 fall in each cap and 10 in the tube, so ring edges land exactly on the
      // joins at t = 0.25 and 0.75. There the heights meet at -0.5 and 0.5 and the normals are
      // level on both sides.
      b.lathe(20, kSegments, radius, height, normal);
      break;
    }
    case Primitive::Ramp: {
      // Bottom at y = -0.5, rising from the -z edge to full height at +z.
      const Vec3 slopeN = Vec3{0, 1, -1}.normalized();
      uint16_t a = b.vertex({-0.5f, -0.5f, -0.5f}, slopeN, 0, 0),
               c = b.vertex({0.5f, -0.5f, -0.5f}, slopeN, 1, 0);
      uint16_t d = b.vertex({0.5f, 0.5f, 0.5f}, slopeN, 1, 1),
               e = b.vertex({-0.5f, 0.5f, 0.5f}, slopeN, 0, 1);
      b.triangle(a, c, d);
      b.triangle(a, d, e);
      b.quad({0, 0, 0.5f}, {0, 0, 1}, {-0.5f, 0, 0}, {0, 0.5f, 0});
      b.quad({0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
      for (float sx : {-0.5f, 0.5f}) {
        Vec3 n{sx * 2, 0, 0};
        uint16_t v0 = b.vertex({sx, -0.5f, -0.5f}, n, 0, 0), v1 = b.vertex({sx, -0.5f, 0.5f}, n, 1, 0);
        uint16_t v2 = b.vertex({sx, 0.5f, 0.5f}, n, 1, 1);
        // Both sides pass the same corner order; `triangle` swaps it for the -x side and keeps it
        // for +x.
        b.triangle(v0, v1, v2);
      }
      break;
    }
    case Primitive::Stairs:
      for (int i = 0; i < 4; ++i) {
        float h = (i + 1) * 0.25f;
        // Each step is a full block standing on y = -0.5. For i = 1, h is 0.5, so the box spans y
        // from -0.5 to 0 and z from -0.25 to 0.
        b.box({0, -0.5f + h * 0.5f, -0.5f + 0.125f + i * 0.25f}, {0.5f, h * 0.5f, 0.125f});
      }
      break;
    case Primitive::Count:
      break;
  }
  // The move is needed because a member of a local is otherwise copied on return.
  return std::move(b.data);
}

}  // namespace vetla
