// The occlusion test against the real rasterizer: pictures drawn with and without it are the
// same, and for every instance it leaves out the GPU is asked whether a pixel of it would show
// (RenderService::checkOcclusion). A fixture room with a doorway, then the house's views.
// These need an OpenGL ES 3.0 context; they skip when none can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/render_service.h"
#include "gl_fixture.h"
#include "platform/render.h"
#include "support/engine_fixture.h"
#include "support/house_views.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

std::string join(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Looking along +z at a wall 5 m away with a 1 m doorway; behind the wall a red box to the
// left (hidden), a green one in the doorway's line (seen) and one below the floor (hidden).
const char* kDoorway = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 1.5, 0],
   "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 40,
                   "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "Lamp", "position": [0, 2.5, 3],
   "components": [{"type": "Light", "lightType": "point", "range": 20, "intensity": 1.5}]},
  {"name": "Floor", "position": [0, -0.05, 5], "scale": [20, 0.1, 20],
   "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.5, 0.5, 0.5, 1]}]},
  {"name": "WallLeft", "position": [-3, 1.5, 5], "scale": [5, 3, 0.2],
   "components": [{"type": "MeshRenderer", "mesh": "box"}]},
  {"name": "WallRight", "position": [3, 1.5, 5], "scale": [5, 3, 0.2],
   "components": [{"type": "MeshRenderer", "mesh": "box"}]},
  {"name": "Lintel", "position": [0, 2.6, 5], "scale": [1, 0.8, 0.2],
   "components": [{"type": "MeshRenderer", "mesh": "box"}]},
  {"name": "BehindWall", "position": [-2.5, 1, 9],
   "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0, 1]}]},
  {"name": "ThroughDoor", "position": [0, 1, 9], "scale": [0.4, 0.4, 0.4],
   "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0, 1, 0, 1],
                   "shader": "Unlit/Color"}]},
  {"name": "Cellar", "position": [0, -1.5, 6],
   "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0, 1]}]}
]})";

class OcclusionGl : public vetla::test::GlTest {
 protected:
  std::vector<uint8_t> shoot(bool culling) {
    render->occlusionCulling = culling;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(render->readFrame(px, w, h, error)) << error;
    render->occlusionCulling = true;
    return px;
  }
};

}  // namespace

TEST_F(OcclusionGl, WhatIsBehindTheWallIsLeftOutAndWhatShowsThroughTheDoorwayIsDrawn) {
  loadScene(kDoorway);
  frames(1);
  const std::vector<uint8_t> with = shoot(true);
  EXPECT_EQ(render->stats.occluded, 2);  // the box behind the wall and the one below the floor
  const std::vector<uint8_t> without = shoot(false);
  EXPECT_EQ(render->stats.occluded, 0);
  EXPECT_TRUE(with == without) << "the picture changed";
  // The green ball shows through the doorway.
  const Vec3 s = Camera::main()->worldToScreenPoint({0, 1, 9});
  const size_t at =
      (static_cast<size_t>(720 - 1 - static_cast<int>(s.y)) * 1280 + static_cast<size_t>(s.x)) * 4;
  EXPECT_GT(with[at + 1], 200);
  EXPECT_LT(with[at], 50);
  std::vector<std::string> shown;
  std::string error;
  ASSERT_TRUE(render->checkOcclusion(shown, error)) << error;
  EXPECT_TRUE(shown.empty()) << join(shown);
}

TEST_F(OcclusionGl, TheGpuCheckTellsWhatShowsFromWhatDoesNot) {
  // The check is what the house test below relies on, so it is checked on its own: asked about
  // every object, it names those with a pixel in the picture and no others.
  loadScene(kDoorway);
  frames(1);
  std::vector<std::string> shown;
  std::string error;
  ASSERT_TRUE(render->checkOcclusion(shown, error, true)) << error;
  auto has = [&](const char* n) { return std::find(shown.begin(), shown.end(), n) != shown.end(); };
  for (const char* n : {"Floor", "WallLeft", "WallRight", "Lintel", "ThroughDoor"}) EXPECT_TRUE(has(n)) << n;
  for (const char* n : {"BehindWall", "Cellar"}) EXPECT_FALSE(has(n)) << n;
}

namespace {

// The house, as the game loads it, from the benchmark's views and the screenshot places.
class HouseOcclusion : public OcclusionGl {};

using View = bench::HouseView;
// The frame benchmark's views, then the screenshot places.
const View kMoreViews[] = {
    {"front door from the hall", 0, 2.3f, -5, 5, 180},
    {"kitchen corner", 6, 2.3f, -1.5f, 8, 150},
    {"sauna", -9.8f, 2.3f, 6, 8, -90},
    {"player's room", 5, 6.7f, 1.5f, 10, 50},
    {"secret room", 0, -2.1f, -7.6f, 8, 90},
    {"overview", 40, 30, -40, 28, -45},
};

}  // namespace

TEST_F(HouseOcclusion, NothingLeftOutWouldShowFromAnyOfTheViews) {
  EngineOptions o;
  o.contentDir = VETLA_CONTENT_DIR;
  o.dataDir = dir + "/data";
  o.seeded = true;
  o.echoLog = false;
  o.offscreen = true;
  engine = std::make_unique<Engine>(o);
  render = RenderService::of(engine.get());
  std::string error;
  ASSERT_TRUE(render->ensureDevice(error)) << error;
  engine->loadSceneNow("Scene");
  engine->screenWidth = 1280;
  engine->screenHeight = 720;
  GameObject* eye = engine->world().create("LookCamera", nullptr);
  auto* cam = eye->addComponent<Camera>();
  cam->fieldOfView = 60;
  cam->farClipPlane = 35;
  cam->depth = 100;  // drawn last, over the game's own cameras
  frames(1);
  int occluded = 0;
  std::vector<View> views(std::begin(bench::kHouseViews), std::end(bench::kHouseViews));
  views.insert(views.end(), std::begin(kMoreViews), std::end(kMoreViews));
  for (const View& v : views) {
    eye->transform().setPosition({v.x, v.y, v.z});
    eye->transform().setRotation(Quat::euler(v.pitch, v.yaw, 0));
    std::vector<std::string> shown;
    ASSERT_TRUE(render->checkOcclusion(shown, error)) << error;
    EXPECT_TRUE(shown.empty()) << v.name << ": " << join(shown);
    shoot(true);
    occluded += render->stats.occluded;
  }
  EXPECT_GT(occluded, 0);
}
