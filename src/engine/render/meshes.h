// Primitive meshes built on the CPU; the GL side uploads each once.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace vetla {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

enum class Primitive { Box, Plane, Quad, Cylinder, Sphere, Capsule, Ramp, Stairs, Count };

// Unknown names give false and leave `out` alone.
bool primitiveByName(std::string_view name, Primitive& out);
// Front faces wind counter-clockwise as seen on screen; the builder checks every triangle.
MeshData buildPrimitive(Primitive p);

}  // namespace vetla
