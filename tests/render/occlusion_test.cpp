// The occlusion buffer on its own: which boxes it calls hidden behind walls, floors and
// doorways, seen from a camera at eye height. It must never call a box hidden that a pixel of
// the picture could show; the pictures themselves are compared in render_gl_test.cpp.
#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

using namespace vetla;

namespace {

struct Box {
  Vec3 centre, size;
};

struct Case {
  const char* what;
  Vec3 centre, half;
  bool hidden;
};

class Occlusion : public ::testing::Test {
 protected:
  // A camera at eye height looking along +z (pitched down by `pitch` degrees), 1280 x 720.
  void look(Vec3 eye, float pitch, float yaw = 0) {
    const Mat4 view = Mat4::view(eye, Quat::euler(pitch, yaw, 0));
    const Mat4 proj = Mat4::perspective(60, 1280.0f / 720, 0.3f, 50);
    buf.begin(view, proj.m[0], proj.m[5], 0.3f, 1280, 720);
  }
  void add(std::initializer_list<Box> boxes) {
    for (const Box& b : boxes) buf.addBox(Mat4::trs(b.centre, Quat::identity(), b.size));
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(buf.boxHidden(c.centre, c.half), c.hidden) << c.what;
  }
  OcclusionBuffer buf;
};

constexpr Vec3 kSmall{0.1f, 0.1f, 0.1f};

}  // namespace

TEST_F(Occlusion, AWallHidesWhatIsWhollyBehindIt) {
  look({0, 1.5f, 0}, 0);
  add({{{0, 1.5f, 5}, {8, 3, 0.2f}}});  // 8 m wide, 3 m high, 5 m ahead
  check({
      {"behind the wall", {0, 1.5f, 8}, {0.5f, 0.5f, 0.5f}, true},
      {"in front of the wall", {0, 1.5f, 3}, kSmall, false},
      {"flush against its near face", {0, 1.5f, 4.8f}, kSmall, false},
      {"reaching into the wall", {0, 1.5f, 5}, {0.5f, 0.5f, 0.5f}, false},
      {"behind, but peeking past its end", {6.5f, 1.5f, 8}, {0.5f, 0.5f, 0.5f}, false},
      {"behind, and above its top", {0, 3.5f, 8}, {0.5f, 0.5f, 0.5f}, false},
      {"crossing the near plane", {0, 1.5f, 0}, {1, 1, 1}, false},
  });
}

TEST_F(Occlusion, ADoorwayGapShowsWhatIsBehindIt) {
  look({0, 1.5f, 0}, 0);
  // A wall with a 1 m doorway (x -0.5..0.5, up to 2.2 m), made of three boxes that meet at
  // seams; and a second wall made of two halves meeting at x = 2.3.
  add({
      {{-3, 1.5f, 5}, {5, 3, 0.2f}},    // left of the door
      {{3, 1.5f, 5}, {5, 3, 0.2f}},     // right of the door
      {{0, 2.6f, 5}, {1, 0.8f, 0.2f}},  // above the door
      {{0, 0, 5}, {11, 0.01f, 0.2f}},   // threshold
  });
  check({
      {"seen through the doorway", {0, 1, 9}, {0.2f, 0.2f, 0.2f}, false},
      {"through the doorway, only its edge", {0.55f, 1, 6}, {0.1f, 0.1f, 0.1f}, false},
      {"behind the wall beside the doorway", {-2.5f, 1, 9}, {0.5f, 0.5f, 0.5f}, true},
      {"behind the lintel", {0, 2.9f, 6}, {0.05f, 0.05f, 0.05f}, true},
      {"behind the seam of two pieces", {0.5f, 2.7f, 7}, {0.6f, 0.1f, 0.1f}, true},
  });
}

TEST_F(Occlusion, ASlitNarrowerThanABlockStillShowsWhatIsBehindIt) {
  look({0, 1.5f, 0}, 0);
  // Two halves 2 cm apart at 5 m: about two pixels wide on screen.
  add({{{-2.51f, 1.5f, 5}, {5, 3, 0.2f}}, {{2.51f, 1.5f, 5}, {5, 3, 0.2f}}});
  check({
      {"behind the slit", {0, 1.5f, 8}, {0.3f, 0.3f, 0.3f}, false},
      {"behind one half", {-2, 1.5f, 8}, {0.3f, 0.3f, 0.3f}, true},
  });
}

TEST_F(Occlusion, AFloorUnderTheCameraHidesTheCellarButNotWhatLiesOnIt) {
  // The floor slab reaches behind the camera, so it is cut at the near plane.
  look({0, 1.7f, 0}, 30);
  add({{{0, -0.05f, 0}, {20, 0.1f, 20}}});
  check({
      {"an item lying on the floor", {0, 0.05f, 3}, {0.05f, 0.05f, 0.05f}, false},
      {"a flat item on the floor, far off", {1, 0.005f, 8}, {0.1f, 0.005f, 0.1f}, false},
      {"a room below the floor", {0, -1.5f, 4}, {1.5f, 1.4f, 1.5f}, true},
      {"a room below, reaching up to the floor's underside", {0, -1.1f, 4}, {1, 1, 1}, true},
  });
}

TEST_F(Occlusion, NothingIsHiddenFromACameraInsideABox) {
  // Inside a box the rasterizer culls every face, so the box hides nothing.
  look({0, 1.5f, 0}, 0);
  add({{{0, 1.5f, 0}, {4, 4, 4}}});
  check({{"beyond the box's far wall", {0, 1.5f, 6}, {0.5f, 0.5f, 0.5f}, false}});
}

TEST_F(Occlusion, ARotatedViewAndAWallAtAnAngle) {
  look({0, 1.5f, 0}, 10, 40);
  const Mat4 wall = Mat4::trs({3, 1.5f, 4}, Quat::euler(0, 40, 0), {6, 3, 0.2f});
  buf.addBox(wall);
  check({
      {"straight behind the wall", {4.3f, 1.5f, 5.5f}, {0.3f, 0.3f, 0.3f}, true},
      {"in front of it", {2.5f, 1.5f, 3.2f}, {0.2f, 0.2f, 0.2f}, false},
      {"behind, past its end", {6.5f, 1.5f, 1.5f}, {0.3f, 0.3f, 0.3f}, false},
  });
}
