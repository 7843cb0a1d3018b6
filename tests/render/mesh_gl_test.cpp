// A model part drawn offscreen: it shows where its vertices are, also when a wall hides where a
// unit shape about its origin would be, and a missing or broken part is logged once with its file and line
// and draws nothing. One test in its own process: the GL device, and with it the models folder, is made once
// per process.
#include <array>
#include <sstream>

#include "gl_fixture.h"
#include "platform/render.h"

using namespace vetla;

namespace {

// A box from (x0, y0, z0) to (x1, y1, z1), each face its own four vertices, wound outward.
std::string boxMesh(Vec3 lo, Vec3 hi) {
  std::ostringstream s;
  s << "vmesh 1 24 12\n";
  const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& f : n) {
    // two axes across the face, so that (u x v) = n
    const Vec3 u = f.x != 0 ? Vec3{0, f.x, 0} : f.y != 0 ? Vec3{0, 0, f.y} : Vec3{f.z, 0, 0};
    const Vec3 v = {f.y * u.z - f.z * u.y, f.z * u.x - f.x * u.z, f.x * u.y - f.y * u.x};
    for (int k = 0; k < 4; ++k) {
      const float a = (k == 1 || k == 2) ? 1.f : -1.f, b = k >= 2 ? 1.f : -1.f;
      const Vec3 d = {f.x + u.x * a + v.x * b, f.y + u.y * a + v.y * b, f.z + u.z * a + v.z * b};
      const Vec3 p = {d.x > 0 ? hi.x : lo.x, d.y > 0 ? hi.y : lo.y, d.z > 0 ? hi.z : lo.z};
      s << "v " << p.x << " " << p.y << " " << p.z << " " << f.x << " " << f.y << " " << f.z << " 0 0\n";
    }
  }
  for (int f = 0; f < 6; ++f)
    s << "f " << f * 4 << " " << f * 4 + 1 << " " << f * 4 + 2 << "\nf " << f * 4 << " " << f * 4 + 2 << " "
      << f * 4 + 3 << "\n";
  return s.str();
}

class MeshGl : public vetla::test::GlTest {};

}  // namespace

TEST_F(MeshGl, AModelPartDrawsWhereItsVerticesAreAndABadOneIsLoggedOnce) {
  // The part lies wholly to the right of its object's origin (x 0.3 .. 1.3).
  test::writeFile(dir + "/content/models/testPart.mesh", boxMesh({0.3f, -0.5f, -0.5f}, {1.3f, 0.5f, 0.5f}));
  test::writeFile(dir + "/content/models/brokenPart.mesh", "vmesh 1 3 1\nv 0 0 0\n");
  loadScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -4],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light", "lightType": "directional"}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientLight": [0.4, 0.4, 0.4, 1]}]},
    {"name": "Wall", "position": [0, 1, -1.5], "scale": [1.4, 3, 0.1],
     "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.3, 0.3, 0.3, 1]}]},
    {"name": "Part", "position": [0, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "testPart", "color": [1, 0, 0, 1]}]},
    {"name": "Missing", "position": [-1.5, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "missingPart", "color": [0, 1, 0, 1]}]},
    {"name": "Broken", "position": [-1.5, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "brokenPart", "color": [0, 0, 1, 1]}]},
    {"name": "Outside", "position": [-1.5, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "../models/testPart", "color": [0, 1, 1, 1]}]}
  ]})");
  frames(1);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  std::string error;
  auto at = [&](Vec3 world) {
    const Vec3 s = Camera::main()->worldToScreenPoint(world);
    const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
    const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  ASSERT_TRUE(render->readFrame(px, w, h, error)) << error;
  // A wall hides the object's origin and everything a unit shape about it would cover, but not
  // the part's right end: the occlusion test must go by the part's own box.
  const auto part = at({1.1f, 1, -0.5f}), left = at({-1.5f, 1, -0.5f});
  EXPECT_GT(part[0], 100);
  EXPECT_LT(part[1], 20);
  EXPECT_LT(left[0] + left[1] + left[2], 10) << "the missing, broken and outside parts draw nothing";
  EXPECT_TRUE(logged("missingPart.mesh: no such mesh"));
  EXPECT_TRUE(logged("brokenPart.mesh: line 2: a vertex is"));
  EXPECT_TRUE(logged("\"../models/testPart\" is not a plain mesh name"));
  // Asked again every frame, a bad part is still only reported once.
  const size_t before = engine->log().lines().size();
  frames(3);
  ASSERT_TRUE(render->readFrame(px, w, h, error)) << error;
  EXPECT_EQ(engine->log().lines().size(), before);
}
