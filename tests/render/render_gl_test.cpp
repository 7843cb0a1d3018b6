// Offscreen pictures of a fixture room, probed pixel by pixel. These need an OpenGL ES 3.0
// context (Mesa's llvmpipe through EGL is enough); they skip only when none can be made.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/render_service.h"
#include "gl_fixture.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

struct Rgb {
  int r, g, b;
};

class RenderGl : public vetla::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    engine->loadSceneNow(VETLA_UI_FIXTURES "/render_fixture.json");
    frames(1);
  }
  void shoot() {
    std::string error;
    ASSERT_TRUE(render->readFrame(px, w, h, error)) << error;
  }
  // A pixel by screen position (from the bottom left, as the game measures).
  Rgb at(Vec2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, w - 1),
        y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
    const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {q[0], q[1], q[2]};
  }
  Vec2 onScreen(Vec3 world) const {
    Vec3 s = Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  std::vector<uint8_t> px;
  int w = 0, h = 0;
};

void expectNear(Rgb a, Rgb b, int tol, const char* what) {
  EXPECT_NEAR(a.r, b.r, tol) << what;
  EXPECT_NEAR(a.g, b.g, tol) << what;
  EXPECT_NEAR(a.b, b.b, tol) << what;
}

// Draws a slider in the GUI pass at a fixed place (pixels from the top left).
class GuiSlider : public Behaviour {
 public:
  float value = 75;
  Ref<GUIStyle> thumb;
  void onGUI() override {
    value = GUI::horizontalSlider({100, 100, 400, 40}, value, 0, 100, nullptr, thumb.get());
  }
  static void reflect(Fields<GuiSlider>& f) {
    f.field("value", &GuiSlider::value);
    f.field("thumb", &GuiSlider::thumb);
  }
};
VETLA_REGISTER(GuiSlider);

}  // namespace

TEST_F(RenderGl, ClearColourLitBoxFogAndOverlays) {
  shoot();
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  // Sky above everything: the camera's background colour (0.1, 0.2, 0.4).
  expectNear(at({100, 600}), {26, 51, 102}, 2, "clear colour");

  // The red box in front of the lamp: lit well above what ambient light alone gives (0.09).
  Rgb box = at(onScreen({0, 1, -0.3f}));
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 40);
  EXPECT_LT(box.b, 40);

  // The far box stands beyond the fog's end distance: it is the fog colour, not its own white.
  const Vec2 far = onScreen({-7.5f, 1.5f, 38});
  expectNear(at(far), {128, 128, 128}, 3, "fogged far box");
  Rendering::setFog(false);
  shoot();
  expectNear(at(far), {255, 255, 255}, 2, "far box without fog");
  Rendering::setFog(true);

  // Overlays: alpha 0.25 shows at half opacity, alpha 0.5 fully.
  const Vec2 quarter = get<OverlayImage>("QuarterOverlay")->screenRect().center();
  const Vec2 full = get<OverlayImage>("FullOverlay")->screenRect().center();
  shoot();
  Rgb q = at(quarter), f = at(full);
  obj("QuarterOverlay")->setActive(false);
  get<OverlayImage>("FullOverlay")->setEnabled(false);
  shoot();
  Rgb under = at(quarter);
  expectNear(q, {(under.r + 255) / 2, (under.g + 255) / 2, (under.b + 255) / 2}, 3, "overlay at alpha 0.25");
  expectNear(f, {255, 255, 255}, 1, "overlay at alpha 0.5");
  EXPECT_LT(at(full).r, 200);  // the disabled image is not drawn
}

TEST_F(RenderGl, AHigherDepthCameraDrawsOverALowerOne) {
  GameObject* o = engine->world().create("Over", nullptr);
  o->transform().setPosition({0, 1, -5});
  o->transform().setEulerAngles({0, 180, 0});  // looking away from the room, at nothing
  auto* cam = o->addComponent<Camera>();
  cam->depth = 5;
  cam->backgroundColor = {0, 1, 0, 1};
  shoot();
  Rgb c = at({640, 360});
  expectNear(c, {0, 255, 0}, 1, "the higher camera's clear covers the lower camera's picture");

  cam->clearFlags = ClearFlags::Depth;  // keeps what the lower camera drew
  shoot();
  EXPECT_GT(at(onScreen({0, 1, -0.3f})).r, 120);
  expectNear(at({100, 600}), {26, 51, 102}, 2, "sky of the lower camera");
}

TEST_F(RenderGl, TransparentVertexLitFadesWithTheMaterialAlpha) {
  MeshRenderer* box = get<MeshRenderer>("RedBox");
  const Vec2 p = onScreen({0, 1, -0.3f});
  shoot();
  Rgb solid = at(p);
  box->setShader(Shader::find("Legacy Shaders/Transparent/VertexLit"));
  box->color.a = 0;
  shoot();
  Rgb gone = at(p);
  box->color.a = 0.5f;
  shoot();
  Rgb half = at(p);
  EXPECT_LT(gone.r, 60);  // fully faded: what lies behind shows
  EXPECT_GT(half.r, gone.r + 20);
  EXPECT_LT(half.r, solid.r + 10);
  box->setEnabled(false);
  shoot();
  expectNear(at(p), gone, 2, "a disabled renderer draws nothing");
}

TEST_F(RenderGl, ScreenshotWritesAPngOfTheScreenSize) {
  engine->screenWidth = 320;
  engine->screenHeight = 200;
  std::string file = dir + "/shot.png", error;
  ASSERT_TRUE(render->screenshot(file, error)) << error;
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[24] = {};
  ASSERT_EQ(std::fread(head, 1, 24, f), 24u);
  std::fclose(f);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 320);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 200);
  // The fixture's half-transparent overlays must not leave see-through patches in the picture.
  int imgW = 0, imgH = 0, n = 0;
  unsigned char* img = stbi_load(file.c_str(), &imgW, &imgH, &n, 4);
  ASSERT_NE(img, nullptr);
  bool opaque = true;
  for (int i = 0; i < imgW * imgH; ++i) opaque = opaque && img[i * 4 + 3] == 255;
  stbi_image_free(img);
  EXPECT_TRUE(opaque);
}

TEST_F(RenderGl, InterfaceFillBarDropDownGuiSliderParticlesAndWorldText) {
  engine->loadSceneNow(VETLA_UI_FIXTURES "/interface_fixture.json");
  Dropdown* dd = get<Dropdown>("List");
  dd->handleTap(dd->screenRect().center());  // opened as a tap would
  frames(30);
  shoot();
  std::string ignored;
  if (const char* keep = std::getenv("VETLA_KEEP_SHOTS"))
    render->screenshot(std::string(keep) + "/interface.png", ignored);
  // The bar is half full: green on its left half, the background on its right.
  Rect bar = get<UIImage>("Bar")->screenRect();
  expectNear(at({bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f}), {0, 255, 0}, 2, "filled half");
  expectNear(at({bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f}), {0, 0, 0}, 2, "empty half");
  // The slider's thumb (red, 20 wide) sits at 75 % of the travel: GUI x 100 + 0.75 * 380.
  const float thumbX = 100 + 0.75f * 380 + 10, guiY = 120;
  expectNear(at({thumbX, 720 - guiY}), {255, 0, 0}, 2, "slider thumb");
  EXPECT_LT(at({thumbX - 60, 720 - guiY}).r, 200);  // the track, not the thumb
  // The open drop-down lists its entries below the box.
  expectNear(at({dd->entryRect(1).x + 4, dd->entryRect(1).center().y}), {38, 38, 102}, 3, "an open entry");
  EXPECT_GT(get<ParticleEmitter>("Steam")->particleCount(), 0);
}

namespace {

// A white wall facing the camera, lit by the lights given (scene-file light components).
std::string wallScene(const std::string& lights) {
  return R"({"objects": [
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientLight": [0.1, 0.1, 0.1, 1]}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "Wall", "position": [0, 1, 0], "scale": [6, 4, 0.2],
     "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 1]}]})" +
         lights + "]}";
}

std::string light(const char* type, Vec3 p, float yaw, float intensity, float range = 8) {
  char s[400];
  std::snprintf(s, sizeof s,
                R"(, {"name": "L", "position": [%g, %g, %g], "rotation": [0, %g, 0], "components": [)"
                R"({"type": "Light", "lightType": "%s", "intensity": %g, "range": %g, "spotAngle": 60}]})",
                p.x, p.y, p.z, yaw, type, intensity, range);
  return s;
}

}  // namespace

// Which lights reach the face the camera sees: only those in front of it count toward the
// object's four, and every kind of light adds its own share in the same picture.
TEST_F(RenderGl, TheWallTheCameraSeesIsLitByTheLightsInFrontOfIt) {
  const Vec3 face{0, 1, -0.1f};
  auto brightness = [&](const std::string& lights) {
    loadScene(wallScene(lights));
    frames(1);
    shoot();
    return at(onScreen(face)).r;
  };
  const int ambient = brightness("");
  EXPECT_NEAR(ambient, 26, 3);
  const std::string front = light("point", {0, 1, -2}, 0, 0.6f, 6);
  std::string behind;
  for (float x : {-1.0f, 1.0f})
    for (float y : {0.5f, 1.5f}) behind += light("point", {x, y, 1.5f}, 0, 3);
  struct Case {
    const char* what;
    std::string lights;
    bool lit;
  } cases[] = {
      {"a lamp in front", front, true},
      {"a lamp behind the wall", light("point", {0, 1, 2}, 0, 1), false},
      {"four bright lamps behind the wall and a dim one in front", behind + front, true},
      {"the sun shining onto the face", light("directional", {0, 5, 0}, 0, 0.5f), true},
      {"the sun shining from behind the wall", light("directional", {0, 5, 0}, 180, 0.5f), false},
      {"a spot aimed at the wall", light("spot", {0, 1, -3}, 0, 1), true},
      {"a spot aimed away from the wall", light("spot", {0, 1, -3}, 180, 1), false},
  };
  for (const Case& c : cases) {
    const int b = brightness(c.lights);
    if (c.lit)
      EXPECT_GT(b, ambient + 25) << c.what;
    else
      EXPECT_NEAR(b, ambient, 2) << c.what;
  }
  // Together (one of each kind) they add up as they do one by one.
  const std::string sun = light("directional", {0, 5, 0}, 0, 0.25f),
                    lamp = light("point", {0, 1, -2}, 0, 0.3f, 6), spot = light("spot", {0, 1, -3}, 0, 0.3f);
  const int sum = brightness(sun) + brightness(lamp) + brightness(spot) - 2 * ambient;
  EXPECT_LT(sum, 240);  // not saturated, so the sum means something
  EXPECT_NEAR(brightness(sun + lamp + spot), sum, 4);
}
