// What the renderer answers without drawing: projections, rays, shaders by name, the scene's fog,
// particle emission and the primitive meshes.
#include <cmath>

#include "engine/render/meshes.h"
#include "engine/render/render_service.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {
// BedCam has the higher depth but starts inactive and lacks the MainCamera tag, so a test can tell
// choosing by depth from choosing by tag.
const char* kCameras = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
   "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 35}]},
  {"name": "BedCam", "active": false, "position": [3, 0.5, 0], "rotation": [0, -90, 0],
   "components": [{"type": "Camera", "depth": 2}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogEndDistance": 18}]}
]})";
}  // namespace

TEST_F(EngineTest, WorldPointsProjectIntoTheViewport) {
  loadScene(kCameras);
  Camera* cam = get<Camera>("Main Camera");
  // Half of the 60 degree vertical field of view, so at distance d the picture reaches d * t up
  // and d * t * aspect sideways. The camera stands at z = -5, so a point at z = 5 is 10 away and
  // the edges lie about 5.77 up and 10.26 across.
  const float t = std::tan(30 * kDeg2Rad), aspect = 1280.0f / 720;
  struct Case {
    Vec3 world, viewport;
  } cases[] = {
      {{0, 1, 5}, {0.5f, 0.5f, 10}},                 // straight ahead
      {{0, 1 + 10 * t, 5}, {0.5f, 1, 10}},           // top edge of the picture
      {{10 * t * aspect, 1, 5}, {1, 0.5f, 10}},      // right edge
      {{-5 * t * aspect, 1 - 5 * t, 0}, {0, 0, 5}},  // bottom left corner
      {{0, 1, -7}, {0.5f, 0.5f, -2}},                // behind: negative depth
  };
  for (const Case& c : cases) {
    Vec3 v = cam->worldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4);
    // The way back must take z as a signed distance along the view, or the point behind the camera
    // (z = -2) would not return to where it began.
    Vec3 back = cam->viewportToWorldPoint(v);
    EXPECT_NEAR(distance(back, c.world), 0, 1e-3);
  }
  Vec3 s = cam->worldToScreenPoint({0, 1 + 10 * t, 5});
  EXPECT_NEAR(s.y, 720, 1e-2);  // pixels from the bottom left
}

TEST_F(EngineTest, ARayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
  loadScene(kCameras);
  // Pitch and yaw together make the ray depend on the camera's rotation, which an unturned camera
  // would not test.
  obj("Main Camera")->transform().setEulerAngles({20, 35, 0});
  Camera* cam = get<Camera>("Main Camera");
  for (Vec2 px : {Vec2{640, 360}, Vec2{0, 0}, Vec2{1279, 100}, Vec2{200, 700}}) {
    Ray r = cam->screenPointToRay(px);
    EXPECT_NEAR(r.direction.length(), 1, 1e-5);
    // The ray starts on the near plane and every point on it projects back onto the pixel.
    EXPECT_NEAR(cam->worldToViewportPoint(r.origin).z, cam->nearClipPlane, 1e-4);
    // A distance of 20 is an arbitrary point on the ray; a wrong direction would move it off the
    // pixel even with the origin right.
    Vec3 far = cam->worldToScreenPoint(r.getPoint(20));
    EXPECT_NEAR(far.x, px.x, 1e-2);
    EXPECT_NEAR(far.y, px.y, 1e-2);
  }
  // (640, 360) is half of 1280 x 720, so this ray must run along the camera's forward axis.
  Ray centre = cam->screenPointToRay({640, 360});
  EXPECT_NEAR(dot(centre.direction, obj("Main Camera")->transform().forward()), 1, 1e-5);
}

TEST_F(EngineTest, TheTopmostCameraIsTheShownOneOfHighestDepth) {
  loadScene(kCameras);
  EXPECT_EQ(Camera::topmost(), get<Camera>("Main Camera"));
  EXPECT_EQ(Camera::main(), get<Camera>("Main Camera"));
  obj("BedCam")->setActive(true);  // showing an object switches to its camera
  EXPECT_EQ(Camera::topmost(), get<Camera>("BedCam"));
  // The main camera goes by tag, so a higher camera being shown does not change it.
  EXPECT_EQ(Camera::main(), get<Camera>("Main Camera"));
  get<Camera>("BedCam")->setEnabled(false);
  EXPECT_EQ(Camera::topmost(), get<Camera>("Main Camera"));
  // BedCam is still disabled here, so no camera is left and both lookups give null.
  obj("Main Camera")->setActive(false);
  EXPECT_EQ(Camera::topmost(), nullptr);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(EngineTest, ShadersAreFoundByNameAndSetTheRenderQueue) {
  EXPECT_EQ(Shader::find("Nope"), nullptr);
  const Shader* t = Shader::find("Legacy Shaders/Transparent/VertexLit");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->transparent());
  loadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "renderQueue": 2002}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "shader": "Unknown/Thing"}]}
  ]})");
  MeshRenderer* a = get<MeshRenderer>("A");
  // With no explicit queue the number comes from the shader: 2000 for the default one, 3000 once
  // the transparent one is set.
  EXPECT_EQ(a->queue(), 2000);
  a->setShader(t);
  EXPECT_EQ(a->queue(), 3000);
  a->setShader(nullptr);  // a missing shader changes nothing
  EXPECT_EQ(a->shader, t->name());
  EXPECT_EQ(get<MeshRenderer>("B")->queue(), 2002);  // an explicit queue wins
  // An unknown shader name in a scene falls back to Standard, although Shader::find gives null for
  // such a name.
  EXPECT_EQ(get<MeshRenderer>("C")->shaderInUse().name(), "Standard");
  // Each renderer has its own material.
  a->color.a = 0.3f;
  EXPECT_FLOAT_EQ(get<MeshRenderer>("B")->color.a, 1);
}

TEST_F(EngineTest, FogFollowsTheSceneAndResetsWithTheNextOne) {
  loadScene(kCameras);
  EXPECT_TRUE(Rendering::fog());
  EXPECT_FLOAT_EQ(Rendering::fogEndDistance(), 18);
  Rendering::setFogEndDistance(4);
  Rendering::setFog(false);
  EXPECT_FLOAT_EQ(Rendering::fogEndDistance(), 4);
  // This scene has no RenderSettings, so fog must return to its defaults (off, 300) and keep
  // neither the first scene's 18 nor the 4 set at run time.
  loadScene(R"({"objects": []})", "other.json");
  EXPECT_FALSE(Rendering::fog());
  EXPECT_FLOAT_EQ(Rendering::fogEndDistance(), 300);
}

TEST_F(EngineTest, EmissionOffLetsLiveParticlesFinishAndTimeScaleZeroFreezesThem) {
  loadScene(R"({"objects": [
    {"name": "Steam", "components": [{"type": "ParticleEmitter", "rate": 60, "lifetime": 0.5, "maxParticles": 20}]}
  ]})");
  ParticleEmitter* e = get<ParticleEmitter>("Steam");
  frames(12);
  // At 60 particles a second, 12 frames of 1/60 s emit about 12; the tolerance allows for one more
  // or less at the boundary.
  EXPECT_NEAR(e->particleCount(), 12, 1);
  frames(60);
  // Rate times lifetime would give 60 * 0.5 = 30 live particles, so the limit of 20 is what holds
  // the count.
  EXPECT_EQ(e->particleCount(), 20);  // never more than the pool
  e->setEmission(false);
  frames(1);
  EXPECT_GT(e->particleCount(), 0);
  // A lifetime of 0.5 s is 30 frames, so 40 frames outlast even the youngest particle.
  frames(40);
  EXPECT_EQ(e->particleCount(), 0);
  e->setEmission(true);
  frames(6);
  // About 6 particles are alive, well under the limit of 20, so both new births and deaths would
  // change the count during the 30 frozen frames.
  int n = e->particleCount();
  engine->clock().timeScale = 0;
  frames(30);
  EXPECT_EQ(e->particleCount(), n);
}

TEST(Primitives, EveryTriangleFacesOutward) {
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
    MeshData m = buildPrimitive(static_cast<Primitive>(i));
    // An empty mesh would skip the triangle loop and pass without testing anything.
    ASSERT_FALSE(m.indices.empty()) << i;
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t k = 0; k < m.indices.size(); k += 3) {
      const MeshVertex &a = m.vertices[m.indices[k]], &b = m.vertices[m.indices[k + 1]],
                       &c = m.vertices[m.indices[k + 2]];
      // Edges from a give the winding: e1 = (1, 0, 0) and e2 = (0, 1, 0) cross to (0, 0, 1), which
      // passes with a normal of (0, 0, -1) and fails with (0, 0, 1). A triangle of no area gives 0
      // and passes too.
      Vec3 e1{b.px - a.px, b.py - a.py, b.pz - a.pz}, e2{c.px - a.px, c.py - a.py, c.pz - a.pz};
      // Counter-clockwise on screen in this left-handed world: the edge cross product points in.
      EXPECT_LE(dot(cross(e1, e2), Vec3{a.nx, a.ny, a.nz}), 1e-6)
          << "primitive " << i << " triangle " << k / 3;
      for (const MeshVertex* v : {&a, &b, &c}) {
        // Only x and z are held to half a unit from the centre; height is not checked, so a taller
        // primitive passes.
        EXPECT_LE(std::fabs(v->px), 0.5f + 1e-5) << i;
        EXPECT_LE(std::fabs(v->pz), 0.5f + 1e-5) << i;
      }
    }
  }
}
