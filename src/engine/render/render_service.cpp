#include "engine/render/render_service.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/device.h"
#include "engine/render/gl_resources.h"
#include "engine/render/meshes.h"
#include "engine/render/occlusion.h"
#include "engine/ui/ui_service.h"
#include "platform/log.h"

namespace vetla {

using gfx::GlResources;

namespace {

[[maybe_unused]] const bool registered =
    registerServiceMaker(400, "render", [](Engine& e) -> std::unique_ptr<EngineService> {
      // A desktop with a window has a browser to hand web addresses to.
      if (!e.options().headless)
        e.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
      return std::make_unique<RenderService>(e);
    });

constexpr int kMaxLights = 8;     // per camera
constexpr int kObjectLights = 4;  // per object

struct Instance {
  float model[16];
  float color[4];
  float uv[4];
};

struct DrawItem {
  uint64_t key;    // queue, shader, mesh, lights, texture: equal keys draw in one call
  float distance;  // the centre's depth in front of the camera
  float nearest;   // squared distance from the camera to the object's box
  GLuint texture;
  int queue;
  Shader::Kind shader;
  Primitive mesh;  // a primitive, or past Primitive::Count a model part (GlResources::mesh)
  uint8_t lights;  // which of the camera's lights reach it
  bool occluder;   // a large opaque box that hides what is behind it
  const MeshRenderer* owner;
  Vec3 boxCentre, boxHalf;  // the world box, for the occlusion test
  Instance inst;
};

struct Batch {
  GLuint texture;
  bool font;
  int first, count;  // vertices
};

// A light as the culling stage weighs it.
struct LightReach {
  Vec3 p, towards;  // towards: the way to a directional light
  float range, intensity;
  bool everywhere;
};

}  // namespace

struct RenderService::Scratch {
  std::vector<DrawItem> opaque, transparent, sorted;
  struct Group {
    int queue, band;
    float nearest;
    size_t begin, end;
  };
  std::vector<Group> groups;
  std::vector<Instance> instances;
  std::vector<float> stream;
  std::vector<Batch> batches;
  struct ScreenItem {
    int group;  // 0 overlays, 1 interface
    float order;
    int seq;
    int kind;  // 0 overlay, 1 image, 2 label, 3 drop-down
    const void* ptr;
  };
  std::vector<ScreenItem> screen;
  std::vector<const Light*> lights;
  std::vector<std::pair<float, const Camera*>> cams;
  OcclusionBuffer occlusion;
  std::vector<DrawItem> hidden;                     // when checking: what the occlusion test would leave out
  std::vector<std::pair<float, size_t>> occluders;  // nearest, index into opaque
  LightReach reach[kMaxLights];                     // the camera's lights, as culling weighs them
};

RenderService::RenderService(Engine& e) : engine_(e), scratch_(new Scratch) {
  scratch_->opaque.reserve(1024);
  scratch_->sorted.reserve(1024);
  scratch_->groups.reserve(256);
  scratch_->transparent.reserve(256);
  scratch_->instances.reserve(1024);
  scratch_->occluders.reserve(512);
  scratch_->stream.reserve(9 * 6 * 512);
  const EngineOptions& o = e.options();
  windowed_ = !o.headless;
  if (windowed_ || o.offscreen) {
    std::string error;
    if (!ensureDevice(error)) logWarning("render: " + error + "; nothing is drawn");
  }
}

RenderService::~RenderService() {
  delete scratch_;
  if (windowed_ && gfx::deviceOpen() && gfx::deviceMode() == gfx::DeviceMode::Window) gfx::closeDevice();
}

RenderService* RenderService::of(Engine* e) {
  return e ? static_cast<RenderService*>(e->service("render")) : nullptr;
}

bool RenderService::ensureDevice(std::string& error) {
  if (gfx::deviceOpen()) return true;
  if (deviceFailed_) return error = "no GL device", false;
  gfx::WindowOptions wo = gfx::windowPreferences();
  if (!gfx::openDevice(windowed_ ? gfx::DeviceMode::Window : gfx::DeviceMode::Offscreen, wo, error)) {
    deviceFailed_ = true;
    return false;
  }
  GlResources::get()->setTextureFolders({engine_.options().contentDir + "/textures"});
  GlResources::get()->setModelFolder(engine_.options().contentDir + "/models");
  if (windowed_) gfx::drawableSize(engine_.screenWidth, engine_.screenHeight);
  return true;
}

void RenderService::lateFrame(float dt) {
  particles.step(dt);
  debugLines.clear();
}

void RenderService::sceneUnloaded() { look = SceneLook{}; }

void RenderService::render() {
  if (!windowed_ || !gfx::deviceOpen()) return;
  pollDebugKey();
  int w = engine_.screenWidth, h = engine_.screenHeight;
  if (gfx::takeResized(w, h)) {
    engine_.screenWidth = std::max(1, w);
    engine_.screenHeight = std::max(1, h);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawFrame(engine_.screenWidth, engine_.screenHeight, false);
}

void RenderService::present() {
  if (!windowed_ || !gfx::deviceOpen()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawScreen(engine_.screenWidth, engine_.screenHeight, true, true);
  gfx::swapWindow();
}

void RenderService::pollDebugKey() {
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  const bool down = k && k[SDL_SCANCODE_F3];
  if (down && !debugKeyDown_) debugView = !debugView;
  debugKeyDown_ = down;
}

Mat4 RenderService::viewOf(const Camera& c) const {
  return Mat4::view(c.transform().position(), c.transform().rotation());
}

Mat4 RenderService::projectionOf(const Camera& c) const {
  float aspect =
      static_cast<float>(engine_.screenWidth) / static_cast<float>(std::max(1, engine_.screenHeight));
  float n = std::max(0.001f, c.nearClipPlane), f = std::max(n * 1.001f, c.farClipPlane);
  return Mat4::perspective(std::clamp(c.fieldOfView, 1.0f, 179.0f), aspect, n, f);
}

void RenderService::drawFrame(int w, int h, bool withGuiPass) {
  stats = {};
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  auto& cams = scratch_->cams;
  cams.clear();
  for (const Camera* c : cameras)
    if (c->shown()) cams.emplace_back(c->depth, c);
  std::stable_sort(cams.begin(), cams.end(), [](auto& a, auto& b) { return a.first < b.first; });
  if (cams.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cams.size(); ++i) drawCamera(*cams[i].second, w, h, i == 0);
  drawScreen(w, h, withGuiPass, false);
}

namespace {

void setLook(const gfx::Program& p, const SceneLook& look, Vec3 camPos, Vec3 camForward) {
  glUniform4f(p.camForward, camForward.x, camForward.y, camForward.z, -dot(camForward, camPos));
  glUniform4f(p.fog, look.fogStart, look.fogEnd, look.fog ? 1.0f : 0.0f, 0);
  glUniform3f(p.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
}

// Only the lights in `mask` (bits over the camera's chosen lights): a pixel pays for the lights
// that can reach it, not for every lamp in the house.
void setLights(const gfx::Program& p, const SceneLook& look, const std::vector<const Light*>& lights,
               unsigned mask, Vec3 camPos) {
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
  int n = 0, points = 0;
  // Lights without a cone first: the shader's first loop skips the cone for them.
  for (int spots = 0; spots < 2; ++spots)
    for (size_t i = 0; i < lights.size() && i < kMaxLights; ++i) {
      if (!(mask & (1u << i)) || (lights[i]->lightType == LightType::Spot) != (spots == 1)) continue;
      if (!spots) ++points;
      const Light* l = lights[i];
      const Transform& t = l->transform();
      const Vec3 ld = t.forward();
      const bool directional = l->lightType == LightType::Directional, spot = l->lightType == LightType::Spot;
      // A directional light is a point far against its direction, with no falloff.
      const Vec3 lp = directional ? camPos - ld * 1e4f : t.position();
      const float range = std::max(0.01f, l->range);
      pos[n * 4 + 0] = lp.x, pos[n * 4 + 1] = lp.y, pos[n * 4 + 2] = lp.z;
      col[n * 4 + 0] = l->color.r * l->intensity, col[n * 4 + 1] = l->color.g * l->intensity;
      col[n * 4 + 2] = l->color.b * l->intensity,
                  col[n * 4 + 3] = directional ? 0.0f : 1.0f / (range * range);
      dir[n * 4 + 0] = ld.x, dir[n * 4 + 1] = ld.y, dir[n * 4 + 2] = ld.z;
      dir[n * 4 + 3] = spot ? std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -2.0f;
      ++n;
    }
  glUniform3f(p.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  glUniform1i(p.lightCount, n);
  glUniform1i(p.pointCount, points);
  glUniform4fv(p.lightPos, kMaxLights, pos);
  glUniform4fv(p.lightColor, kMaxLights, col);
  glUniform4fv(p.lightDir, kMaxLights, dir);
}

// The same for the per-pixel lit variants: directional lights first (as the way toward them),
// then points, then spots, as the variant for those counts expects them.
void setVariantLights(const gfx::Program& p, const SceneLook& look, const std::vector<const Light*>& lights,
                      unsigned mask) {
  constexpr int n = GlResources::kLitLights;
  float pos[n * 4] = {}, col[n * 4] = {}, dir[n * 4] = {};
  int at = 0;
  for (int kind = 0; kind < 3; ++kind)
    for (size_t i = 0; i < lights.size() && i < kMaxLights && at < n; ++i) {
      const Light* l = lights[i];
      const int k = l->lightType == LightType::Directional ? 0 : l->lightType == LightType::Spot ? 2 : 1;
      if (!(mask & (1u << i)) || k != kind) continue;
      const Transform& t = l->transform();
      const Vec3 ld = t.forward(), lp = k == 0 ? Vec3{} - ld : t.position();
      const float range = std::max(0.01f, l->range);
      pos[at * 4 + 0] = lp.x, pos[at * 4 + 1] = lp.y, pos[at * 4 + 2] = lp.z;
      col[at * 4 + 0] = l->color.r * l->intensity, col[at * 4 + 1] = l->color.g * l->intensity;
      col[at * 4 + 2] = l->color.b * l->intensity, col[at * 4 + 3] = 1.0f / (range * range);
      dir[at * 4 + 0] = ld.x, dir[at * 4 + 1] = ld.y, dir[at * 4 + 2] = ld.z;
      dir[at * 4 + 3] = std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
      ++at;
    }
  glUniform3f(p.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  glUniform4fv(p.lightPos, n, pos);
  glUniform4fv(p.lightColor, n, col);
  glUniform4fv(p.lightDir, n, dir);
}

const gfx::Program& programFor(GlResources& g, Shader::Kind k) {
  switch (k) {
    case Shader::TransparentVertexLit:
      return g.vertexLit;
    default:
      return g.unlit;
  }
}

// Points the instance attributes of the bound mesh at `first` instances into the buffer.
void bindInstances(size_t first) {
  const size_t base = first * sizeof(Instance);
  for (GLuint a = 0; a < 4; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + a * 16));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + 64));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + 80));
}

// Which faces of a flat-faced primitive the camera can see, in the shape's own space, for
// telling whether a light can add anything to what shows of it.
struct FaceSides {
  float inv[9];  // the model's 3x3 part inverted, row major
  Vec3 origin;
  int seen = 0;   // bit per face: +x, -x, +y, -y, +z, -z
  int shape = 0;  // bits of the faces the shape has
  int sides(Vec3 v, float edge) const {
    int b = 0;
    b |= v.x > edge ? 1 : v.x < -edge ? 2 : 0;
    b |= v.y > edge ? 4 : v.y < -edge ? 8 : 0;
    b |= v.z > edge ? 16 : v.z < -edge ? 32 : 0;
    return b;
  }
  Vec3 local(Vec3 v) const {
    return {inv[0] * v.x + inv[1] * v.y + inv[2] * v.z, inv[3] * v.x + inv[4] * v.y + inv[5] * v.z,
            inv[6] * v.x + inv[7] * v.y + inv[8] * v.z};
  }
  // A point light at `p`, or a directional one shining from the way `p`.
  bool lightReaches(Vec3 p, bool directional) const {
    // A hair inside the faces' planes, so a light or camera on a plane is never left out.
    const int lit = directional ? sides(local(p), 0) : sides(local(p - origin), kFaceEdge - 1e-4f);
    return (lit & seen) != 0;
  }
  float kFaceEdge = 0.5f;
};

// False for shapes with curved faces (every light is kept for them) or a flattened or
// mirrored model.
bool facesOf(Primitive prim, const Mat4& m, Vec3 camPos, FaceSides& f) {
  float edge = 0.5f;
  int shape = 0;
  if (prim == Primitive::Box)
    shape = 63;
  else if (prim == Primitive::Plane)
    shape = 4, edge = 0;
  else if (prim == Primitive::Quad)
    shape = 32, edge = 0;
  else
    return false;
  const float a = m.m[0], b = m.m[4], c = m.m[8];  // row 0 of the 3x3 part
  const float d = m.m[1], e = m.m[5], g = m.m[9];
  const float h = m.m[2], i = m.m[6], k = m.m[10];
  const float A = e * k - g * i, B = -(d * k - g * h), C = d * i - e * h;
  const float det = a * A + b * B + c * C;
  if (det < 1e-12f) return false;  // flattened or mirrored: keep every light
  const float r = 1.0f / det;
  f.inv[0] = A * r, f.inv[1] = -(b * k - c * i) * r, f.inv[2] = (b * g - c * e) * r;
  f.inv[3] = B * r, f.inv[4] = (a * k - c * h) * r, f.inv[5] = -(a * g - c * d) * r;
  f.inv[6] = C * r, f.inv[7] = -(a * i - b * h) * r, f.inv[8] = (a * e - b * d) * r;
  f.origin = {m.m[12], m.m[13], m.m[14]};
  f.kFaceEdge = edge;
  f.shape = shape;
  f.seen = f.sides(f.local(camPos - f.origin), edge - 1e-4f) & shape;
  return true;
}

// Distance bands (metres from the camera to an object's box) for the opaque draw order; more
// bands mean fewer shaded pixels that are later hidden, but more draw calls.
int distanceBand(float squaredDistance) {
  constexpr float kBands[] = {3 * 3, 6 * 6, 10 * 10, 16 * 16};
  int b = 0;
  while (b < 4 && squaredDistance >= kBands[b]) ++b;
  return b;
}

// Boxes with a face of at least this many square metres (walls, floors, ceilings, big
// furniture) go into the occlusion buffer; smaller ones cost more to add than they hide.
constexpr float kOccluderFaceArea = 0.75f;

bool largeFaced(const Mat4& m) {
  const float a = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
  const float b = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6]);
  const float c = std::sqrt(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]);
  return std::max(a * b, std::max(b * c, a * c)) >= kOccluderFaceArea;
}

float maxScale(const Mat4& m) {
  float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
  float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
  float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
  return std::sqrt(std::max(sx, std::max(sy, sz)));
}

void pushVertex(std::vector<float>& s, Vec3 p, float u, float v, Color c) {
  s.insert(s.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

void pushQuad(std::vector<float>& s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1,
              Color col) {
  // a bottom left, b bottom right, c top right, d top left; (u0, v0) at a, (u1, v1) at c.
  pushVertex(s, a, u0, v0, col);
  pushVertex(s, b, u1, v0, col);
  pushVertex(s, c, u1, v1, col);
  pushVertex(s, a, u0, v0, col);
  pushVertex(s, c, u1, v1, col);
  pushVertex(s, d, u0, v1, col);
}

void addBatch(std::vector<Batch>& batches, const std::vector<float>& stream, GLuint tex, bool font,
              size_t before) {
  int first = static_cast<int>(before / 9), count = static_cast<int>((stream.size() - before) / 9);
  if (count == 0) return;
  if (!batches.empty() && batches.back().texture == tex && batches.back().font == font &&
      batches.back().first + batches.back().count == first) {
    batches.back().count += count;
    return;
  }
  batches.push_back({tex, font, first, count});
}

// The debug view's lines: each is cut to the part in front of the camera's near plane,
// projected, and drawn as a quad two pixels wide.
void pushDebugLines(const std::vector<DebugLine>& lines, const Camera* cam, std::vector<float>& s) {
  if (!cam) return;
  const Vec3 eye = cam->transform().position();
  const Quat rot = cam->transform().rotation(), inv = rot.inverse();
  const float n = std::max(0.001f, cam->nearClipPlane) * 1.01f;
  for (const DebugLine& l : lines) {
    Vec3 a = inv * (l.from - eye), b = inv * (l.to - eye);
    if (a.z < n && b.z < n) continue;
    if (a.z < n)
      a = a + (b - a) * ((n - a.z) / (b.z - a.z));
    else if (b.z < n)
      b = b + (a - b) * ((n - b.z) / (a.z - b.z));
    const Vec3 pa = cam->worldToScreenPoint(eye + rot * a), pb = cam->worldToScreenPoint(eye + rot * b);
    const float dx = pb.x - pa.x, dy = pb.y - pa.y, len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.5f) continue;
    const Vec3 side{-dy / len, dx / len, 0};
    const Vec3 a2{pa.x, pa.y, 0}, b2{pb.x, pb.y, 0};
    pushQuad(s, a2 - side, b2 - side, b2 + side, a2 + side, 0, 0, 1, 1, l.color);
  }
}

// Lays out UTF-8 text with its first line's top at `top`; `place` maps layout points (pixels,
// y up) to where they go. Alignment: -1 left of x, 0 centred on x, 1 right of x.
template <class Place>
void layoutText(const gfx::Font& f, std::string_view text, float x, float top, float px, int align, Color col,
                std::vector<float>& out, Place place) {
  if (!f.ok || px <= 0) return;
  const float s = px / f.bakeSize, inv = 1.0f / static_cast<float>(f.atlasSize);
  float baseline = top - f.ascent * s;
  size_t i = 0;
  while (i <= text.size()) {
    std::string_view line = text.substr(i);
    size_t nl = line.find('\n');
    if (nl != std::string_view::npos) line = line.substr(0, nl);
    float w = f.lineWidth(line, px);
    float pen = align < 0 ? x : align == 0 ? x - w * 0.5f : x - w;
    for (size_t k = 0; k < line.size();) {
      const gfx::Glyph* g = f.glyph(gfx::nextCodePoint(line, k));
      if (g->x1 > g->x0) {
        float x0 = pen + g->xoff * s, x1 = pen + g->xoff2 * s;
        float y0 = baseline - g->yoff2 * s, y1 = baseline - g->yoff * s;
        pushQuad(out, place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1), g->x0 * inv, g->y1 * inv,
                 g->x1 * inv, g->y0 * inv, col);
      }
      pen += g->advance * s;
    }
    baseline -= px;
    if (nl == std::string_view::npos) break;
    i += nl + 1;
  }
}

int alignOf(TextAlignment a) { return a == TextAlignment::Left ? -1 : a == TextAlignment::Right ? 1 : 0; }

}  // namespace

// ---- one camera's picture, stage by stage ----

// What the stages of one camera share: where it looks from and its view volume.
struct RenderService::CameraView {
  const Camera& cam;
  int w, h;
  Vec3 pos, forward, right, up;
  Mat4 view, proj, viewProj;
  float nearP, farP;
  float cy, sy, cx, sx;  // the frustum's side planes: cos and sin of the half angles
};

void RenderService::drawCamera(const Camera& cam, int w, int h, bool clearAll) {
  clearFor(cam, clearAll);
  const Quat rot = cam.transform().rotation();
  const Mat4 view = viewOf(cam), proj = projectionOf(cam);
  const float aspect = static_cast<float>(w) / static_cast<float>(std::max(1, h));
  const float halfY = std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
  const float halfX = std::atan(std::tan(halfY) * aspect);
  const CameraView v{cam,
                     w,
                     h,
                     cam.transform().position(),
                     rot * Vec3::forward(),
                     rot * Vec3::right(),
                     rot * Vec3::up(),
                     view,
                     proj,
                     proj * view,
                     cam.nearClipPlane,
                     cam.farClipPlane,
                     std::cos(halfY),
                     std::sin(halfY),
                     std::cos(halfX),
                     std::sin(halfX)};
  pickLights(v);
  collectVisible(v);
  sortForDrawing();
  // What cannot show is left out after the order is settled, so the rest draw in the order they
  // would have anyway (surfaces that tie in depth keep the same winner).
  scratch_->hidden.clear();
  if (occlusionCulling || checkingOcclusion_) cullOccluded(v.view, v.proj, v.nearP, w, h);
  uploadInstances();
  drawItems(v);
  if (checkingOcclusion_) queryHidden(v.viewProj);
  drawParticlesAndText(v);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void RenderService::clearFor(const Camera& cam, bool clearAll) {
  if (clearAll || cam.clearFlags == ClearFlags::Solid) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == ClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// Lights: the nearest to the camera when there are more than the shader takes.
void RenderService::pickLights(const CameraView& v) {
  Scratch& S = *scratch_;
  S.lights.clear();
  for (const Light* l : lights)
    if (l->shown() && l->intensity > 0) S.lights.push_back(l);
  if (S.lights.size() > kMaxLights) {
    std::stable_sort(S.lights.begin(), S.lights.end(), [&](const Light* a, const Light* b) {
      auto score = [&](const Light* l) {
        return l->lightType == LightType::Directional ? -1.0f
                                                      : (l->transform().position() - v.pos).sqrLength();
      };
      return score(a) < score(b);
    });
    S.lights.resize(kMaxLights);
  }
  for (size_t i = 0; i < S.lights.size(); ++i) {
    const Light* l = S.lights[i];
    S.reach[i] = {l->transform().position(), Vec3{} - l->transform().forward(), std::max(0.01f, l->range),
                  l->intensity * std::max(l->color.r, std::max(l->color.g, l->color.b)),
                  l->lightType == LightType::Directional};
  }
}

// Culling: what this camera sees, each with the lights that reach it.
void RenderService::collectVisible(const CameraView& v) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  const float nearP = v.nearP, farP = v.farP, cy = v.cy, sy = v.sy, cx = v.cx, sx = v.sx;
  const Vec3 camPos = v.pos;
  const LightReach* reach = S.reach;
  S.opaque.clear();
  S.transparent.clear();
  for (const MeshRenderer* r : renderers) {
    if (!r->visible()) continue;
    Primitive prim;
    if (!g.meshByName(r->mesh, prim)) continue;  // a primitive, or a model part loaded on first use
    DrawItem it;
    it.owner = r;
    const Mat4 model = worldMatrix(r->transform());
    const Vec3 centre{model.m[12], model.m[13], model.m[14]};
    const Vec3 c = v.view.point(centre);
    const gfx::MeshBuffers& shape = g.mesh(prim);
    const float rad = shape.radius * maxScale(model);
    if (c.z + rad < nearP || c.z - rad > farP || c.y * cy - c.z * sy > rad || -c.y * cy - c.z * sy > rad ||
        c.x * cx - c.z * sx > rad || -c.x * cx - c.z * sx > rad) {
      ++stats.culled;
      continue;
    }
    const Shader& sh = r->shaderInUse();
    it.shader = sh.kind();
    it.queue = r->queue();
    it.mesh = prim;
    it.texture = g.texture(r->texture);
    // The object's world box, from its shape's own box.
    const Vec3 h = shape.boxHalf, bc = shape.boxCentre;
    const float ex = std::fabs(model.m[0]) * h.x + std::fabs(model.m[4]) * h.y + std::fabs(model.m[8]) * h.z;
    const float ey = std::fabs(model.m[1]) * h.x + std::fabs(model.m[5]) * h.y + std::fabs(model.m[9]) * h.z;
    const float ez = std::fabs(model.m[2]) * h.x + std::fabs(model.m[6]) * h.y + std::fabs(model.m[10]) * h.z;
    const Vec3 boxAt{centre.x + model.m[0] * bc.x + model.m[4] * bc.y + model.m[8] * bc.z,
                     centre.y + model.m[1] * bc.x + model.m[5] * bc.y + model.m[9] * bc.z,
                     centre.z + model.m[2] * bc.x + model.m[6] * bc.y + model.m[10] * bc.z};
    it.distance = c.z;
    it.boxCentre = boxAt;
    it.boxHalf = {ex, ey, ez};
    it.occluder = prim == Primitive::Box && it.queue < 2500 &&
                  (it.shader == Shader::OpaqueLit || it.shader == Shader::Unlit) && largeFaced(model);
    {
      // Opaque things draw by how near their box comes to the camera, not their centre: the
      // floor slab under the camera reaches far away but hides what is below it, so it goes first.
      const Vec3 d = camPos - boxAt;
      const Vec3 out{std::max(0.0f, std::fabs(d.x) - ex), std::max(0.0f, std::fabs(d.y) - ey),
                     std::max(0.0f, std::fabs(d.z) - ez)};
      it.nearest = out.sqrLength();
    }
    it.lights = 0;
    if (it.shader == Shader::OpaqueLit || it.shader == Shader::TransparentVertexLit) {
      // The lights that visibly reach the object's box (at most kObjectLights, brightest first):
      // each pixel pays only for those.
      // Flat-faced shapes: a light lights a face only from in front of its plane, and the camera
      // sees a face only from in front of it, so a light behind every face the camera sees adds
      // nothing (the lamp in the next room, behind the wall).
      FaceSides faces;
      const bool flat = facesOf(prim, model, camPos, faces);
      float best[kObjectLights];
      int bestAt[kObjectLights], n = 0;
      for (size_t i = 0; i < S.lights.size(); ++i) {
        if (flat &&
            !faces.lightReaches(reach[i].everywhere ? reach[i].towards : reach[i].p, reach[i].everywhere))
          continue;
        float strength = reach[i].intensity;
        if (!reach[i].everywhere) {
          Vec3 d = reach[i].p - boxAt;
          d = {std::max(0.0f, std::fabs(d.x) - ex), std::max(0.0f, std::fabs(d.y) - ey),
               std::max(0.0f, std::fabs(d.z) - ez)};
          float f = std::max(0.0f, 1 - d.sqrLength() / (reach[i].range * reach[i].range));
          strength *= f * f;
        }
        if (strength < 0.02f) continue;
        int at = n < kObjectLights ? n++ : -1;
        if (at < 0) {
          at = 0;
          for (int j = 1; j < kObjectLights; ++j)
            if (best[j] < best[at]) at = j;
          if (best[at] >= strength) continue;
        }
        best[at] = strength;
        bestAt[at] = static_cast<int>(i);
      }
      for (int j = 0; j < n; ++j) it.lights |= static_cast<uint8_t>(1u << bestAt[j]);
    }
    std::copy(model.m, model.m + 16, it.inst.model);
    it.inst.color[0] = r->color.r, it.inst.color[1] = r->color.g, it.inst.color[2] = r->color.b;
    it.inst.color[3] = r->color.a;
    it.inst.uv[0] = r->textureOffset.x, it.inst.uv[1] = r->textureOffset.y;
    it.inst.uv[2] = r->textureScale.x, it.inst.uv[3] = r->textureScale.y;
    // queue 16 bits | shader 4 | mesh 12 (primitives, then model parts) | lights 8 | texture 24
    it.key = (static_cast<uint64_t>(std::clamp(it.queue, 0, 65535)) << 48) |
             (static_cast<uint64_t>(it.shader) << 44) | (static_cast<uint64_t>(prim) << 32) |
             (static_cast<uint64_t>(it.lights) << 24) | (it.texture & 0xffffffu);
    (it.queue >= 2500 ? S.transparent : S.opaque).push_back(it);
  }
}

// Sorting: opaque things grouped for instanced calls, transparent ones back to front.
void RenderService::sortForDrawing() {
  Scratch& S = *scratch_;
  // Opaque: grouped into instanced calls, front to back within a group for early depth rejects.
  std::sort(S.opaque.begin(), S.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.key != b.key ? a.key < b.key : a.nearest < b.nearest;
  });
  // Then the groups themselves nearest first (within a queue), so near walls hide far rooms.
  // A group is also split by distance bands, so one group's far members do not draw before
  // another's near ones: the near band of every group first, then the next band.
  S.groups.clear();
  for (size_t i = 0; i < S.opaque.size();) {
    size_t j = i + 1;
    const int band = distanceBand(S.opaque[i].nearest);
    while (j < S.opaque.size() && S.opaque[j].key == S.opaque[i].key &&
           distanceBand(S.opaque[j].nearest) == band)
      ++j;
    S.groups.push_back({S.opaque[i].queue, band, S.opaque[i].nearest, i, j});
    i = j;
  }
  std::stable_sort(S.groups.begin(), S.groups.end(), [](const Scratch::Group& a, const Scratch::Group& b) {
    return a.queue != b.queue ? a.queue < b.queue
           : a.band != b.band ? a.band < b.band
                              : a.nearest < b.nearest;
  });
  S.sorted.clear();
  for (const Scratch::Group& gr : S.groups)
    S.sorted.insert(S.sorted.end(), S.opaque.begin() + static_cast<std::ptrdiff_t>(gr.begin),
                    S.opaque.begin() + static_cast<std::ptrdiff_t>(gr.end));
  S.opaque.swap(S.sorted);
  // Transparent: by queue, then back to front.
  std::sort(S.transparent.begin(), S.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
  });
}

// Every drawn object's instance data in one buffer: the opaque ones, then the transparent.
void RenderService::uploadInstances() {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  S.instances.clear();
  for (const DrawItem& it : S.opaque) S.instances.push_back(it.inst);
  for (const DrawItem& it : S.transparent) S.instances.push_back(it.inst);
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(S.instances.size() * sizeof(Instance)),
               S.instances.data(), GL_STREAM_DRAW);
  stats.instances += static_cast<int>(S.instances.size());
}

// Batching: neighbours with the same key draw in one instanced call, opaque then blended.
void RenderService::drawItems(const CameraView& v) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  // Each camera light's kind, for picking an object's lit variant from its light bits.
  int kindOf[kMaxLights] = {};
  for (size_t i = 0; i < S.lights.size(); ++i)
    kindOf[i] = S.lights[i]->lightType == LightType::Directional ? 0
                : S.lights[i]->lightType == LightType::Spot      ? 2
                                                                 : 1;
  const GLuint white = g.white();
  auto programOf = [&](const DrawItem& it) -> const gfx::Program& {
    if (it.shader != Shader::OpaqueLit) return programFor(g, it.shader);
    int count[3] = {};
    for (int i = 0; i < kMaxLights; ++i)
      if (it.lights & (1u << i)) ++count[kindOf[i]];
    std::string error;
    // Shapes made of flat faces only: one normal per face.
    const bool flatFaced = it.mesh == Primitive::Box || it.mesh == Primitive::Plane ||
                           it.mesh == Primitive::Quad || it.mesh == Primitive::Ramp ||
                           it.mesh == Primitive::Stairs;
    const gfx::Program* p =
        g.litVariant(it.texture != white, look.fog, flatFaced, count[0], count[1], count[2], error);
    if (!p) {
      // Cannot happen for at most kObjectLights lights; the untextured, unlit variant always exists.
      logWarning("render: " + error);
      p = g.litVariant(false, look.fog, false, 0, 0, 0, error);
    }
    return *p;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);

  enum Pass { Opaque, Blended };
  auto drawRun = [&](const std::vector<DrawItem>& items, size_t base, Pass pass) {
    Shader::Kind current = Shader::Unlit;
    const gfx::Program* currentProgram = nullptr;
    bool first = true;
    int lightsSet = -1;
    GLuint textureSet = 0;
    for (size_t i = 0; i < items.size();) {
      size_t j = i + 1;
      // Transparent runs stay in their sorted order; only neighbours with the same key merge.
      while (j < items.size() && items[j].key == items[i].key) ++j;
      const DrawItem& it = items[i];
      const gfx::Program& prog = programOf(it);
      if (&prog != currentProgram) {
        glUseProgram(prog.id);
        glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, v.viewProj.m);
        setLook(prog, look, v.pos, v.forward);
        currentProgram = &prog;
        lightsSet = -1;
        textureSet = 0;
      }
      if (first || it.shader != current) {
        current = it.shader;
        first = false;
        const bool mask = it.shader == Shader::DepthMask;
        glColorMask(!mask, !mask, !mask, !mask);
        if (pass == Blended) {
          glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(mask ? GL_TRUE : GL_FALSE);
        } else {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        }
      }
      const gfx::MeshBuffers& m = g.mesh(it.mesh);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
      bindInstances(base + i);
      if (it.lights != lightsSet) {
        if (it.shader == Shader::OpaqueLit)
          setVariantLights(prog, look, S.lights, it.lights);
        else if (it.shader == Shader::TransparentVertexLit)
          setLights(prog, look, S.lights, it.lights, v.pos);
        lightsSet = it.lights;
      }
      if (it.texture != textureSet) {
        glBindTexture(GL_TEXTURE_2D, it.texture);
        glUniform1i(prog.textured, it.texture != white ? 1 : 0);
        textureSet = it.texture;
      }
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(j - i));
      ++stats.drawCalls;
      i = j;
    }
  };
  drawRun(S.opaque, 0, Opaque);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  drawRun(S.transparent, S.opaque.size(), Blended);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Particles and world text: blended, unlit, fogged, seen from both sides.
void RenderService::drawParticlesAndText(const CameraView& v) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  S.stream.clear();
  S.batches.clear();
  const GLuint particleTex = g.texture("particle");
  for (const ParticleSystem::Pool& p : particles.pools()) {
    if (!p.owner || p.count == 0) continue;
    const ParticleEmitter& e = *p.owner;
    size_t before = S.stream.size();
    for (int i = 0; i < p.count; ++i) {
      const Particle& q = p.particles[static_cast<size_t>(i)];
      float t = q.age / q.life;
      float half = (e.size + (e.endSize - e.size) * t) * 0.5f;
      Color c{e.color.r + (e.endColor.r - e.color.r) * t, e.color.g + (e.endColor.g - e.color.g) * t,
              e.color.b + (e.endColor.b - e.color.b) * t, e.color.a + (e.endColor.a - e.color.a) * t};
      Vec3 r = v.right * half, u = v.up * half;
      pushQuad(S.stream, q.position - r - u, q.position + r - u, q.position + r + u, q.position - r + u, 0, 0,
               1, 1, c);
    }
    addBatch(S.batches, S.stream, particleTex, false, before);
  }
  for (const TextMesh* t : texts) {
    if (!t->shown() || t->text.empty() || !g.font.ok) continue;
    const Mat4 m = worldMatrix(t->transform());
    size_t before = S.stream.size();
    const float px = t->characterSize;
    int lines = 1 + static_cast<int>(std::count(t->text.begin(), t->text.end(), '\n'));
    layoutText(g.font, t->text, 0, lines * px * 0.5f, px, alignOf(t->alignment), t->color, S.stream,
               [&](float x, float y) {
                 return m.point({x, y, 0});
               });
    addBatch(S.batches, S.stream, g.font.texture, true, before);
  }
  if (S.batches.empty()) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(g.sprite.id);
  glUniformMatrix4fv(g.sprite.viewProj, 1, GL_FALSE, v.viewProj.m);
  setLook(g.sprite, look, v.pos, v.forward);
  drawBatches(g.sprite);
}

// The stream of quads and its batches, uploaded once and drawn one call a batch; the camera's
// sprites and the screen's overlays both end here.
void RenderService::drawBatches(const gfx::Program& p) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  glBindVertexArray(g.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.streamBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(S.stream.size() * sizeof(float)), S.stream.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : S.batches) {
    glUniform1i(p.fontMode, b.font ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
  }
}

// The large opaque boxes go into the occlusion buffer nearest first (one already hidden by
// nearer ones adds nothing and is skipped), then everything the camera collected is tested
// against it and what cannot show is dropped before it costs the rasterizer anything.
void RenderService::cullOccluded(const Mat4& view, const Mat4& proj, float nearClip, int w, int h) {
  Scratch& S = *scratch_;
  if (checkingOcclusion_ && queryEverything_) {
    for (const std::vector<DrawItem>* list : {&S.opaque, &S.transparent})
      S.hidden.insert(S.hidden.end(), list->begin(), list->end());
    return;
  }
  S.occluders.clear();
  for (size_t i = 0; i < S.opaque.size(); ++i)
    if (S.opaque[i].occluder) S.occluders.emplace_back(S.opaque[i].nearest, i);
  if (S.occluders.empty()) return;
  std::sort(S.occluders.begin(), S.occluders.end());
  OcclusionBuffer& buf = S.occlusion;
  buf.begin(view, proj.m[0], proj.m[5], std::max(0.001f, nearClip), w, h);
  for (const auto& [nearest, i] : S.occluders) {
    const DrawItem& it = S.opaque[i];
    if (buf.boxHidden(it.boxCentre, it.boxHalf)) continue;
    Mat4 model;
    std::copy(it.inst.model, it.inst.model + 16, model.m);
    buf.addBox(model);
  }
  auto hidden = [&](const DrawItem& it) { return buf.boxHidden(it.boxCentre, it.boxHalf); };
  if (checkingOcclusion_) {
    // Everything is drawn; what would be left out is asked about afterwards.
    for (const std::vector<DrawItem>* list : {&S.opaque, &S.transparent})
      for (const DrawItem& it : *list)
        if (hidden(it)) S.hidden.push_back(it);
    return;
  }
  for (std::vector<DrawItem>* list : {&S.opaque, &S.transparent}) {
    const auto end = std::remove_if(list->begin(), list->end(), hidden);
    stats.occluded += static_cast<int>(list->end() - end);
    list->erase(end, list->end());
  }
}

// After the whole picture's depth is drawn: each instance the occlusion test calls hidden is
// drawn again into a query, depth-tested and writing nothing; any pixel that passes shows it.
void RenderService::queryHidden(const Mat4& viewProj) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  if (S.hidden.empty()) return;
  S.instances.clear();
  for (const DrawItem& it : S.hidden) S.instances.push_back(it.inst);
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(S.instances.size() * sizeof(Instance)),
               S.instances.data(), GL_STREAM_DRAW);
  glUseProgram(g.unlit.id);
  glUniformMatrix4fv(g.unlit.viewProj, 1, GL_FALSE, viewProj.m);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // A couple of depth steps nearer, so an instance's own pixels pass for certain (no slope
  // term: a floor seen edge on would come forward far more and pass behind what covers it).
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0, -2);
  // All queries first, then their answers: waiting on each in turn stalls the rasterizer.
  std::vector<GLuint> queries(S.hidden.size());
  glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
  for (size_t i = 0; i < S.hidden.size(); ++i) {
    const gfx::MeshBuffers& m = g.mesh(S.hidden[i].mesh);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    bindInstances(i);
    glBeginQuery(GL_ANY_SAMPLES_PASSED, queries[i]);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    glEndQuery(GL_ANY_SAMPLES_PASSED);
  }
  for (size_t i = 0; i < S.hidden.size(); ++i) {
    GLuint passed = 0;
    glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &passed);
    if (passed) occlusionMistakes_.push_back(S.hidden[i].owner->gameObject().name());
  }
  glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

bool RenderService::checkOcclusion(std::vector<std::string>& shown, std::string& error, bool everything) {
  occlusionMistakes_.clear();
  checkingOcclusion_ = true;
  queryEverything_ = everything;
  const bool ok = drawOffscreen(error);
  glFinish();
  checkingOcclusion_ = false;
  shown = occlusionMistakes_;
  return ok;
}

void RenderService::drawScreen(int w, int h, bool withGuiPass, bool onlyGuiPass) {
  GlResources& g = *GlResources::get();
  Scratch& S = *scratch_;
  UiService* ui = UiService::of(&engine_);
  S.stream.clear();
  S.batches.clear();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  auto flat = [](float x, float y) { return Vec3{x, y, 0}; };
  auto rectQuad = [&](Rect r, GLuint tex, Color c, float fill = 1) {
    size_t before = S.stream.size();
    float x1 = r.x + r.width * fill;
    pushQuad(S.stream, {r.x, r.y, 0}, {x1, r.y, 0}, {x1, r.y + r.height, 0}, {r.x, r.y + r.height, 0}, 0, 0,
             fill, 1, c);
    addBatch(S.batches, S.stream, tex, false, before);
  };
  auto text = [&](std::string_view s, float x, float top, float px, int align, Color c) {
    size_t before = S.stream.size();
    layoutText(g.font, s, x, top, px, align, c, S.stream, flat);
    addBatch(S.batches, S.stream, g.font.texture, true, before);
  };

  if (ui && !onlyGuiPass) {
    S.screen.clear();
    int seq = 0;
    for (const OverlayImage* o : ui->overlays)
      // A full-screen overlay faded to nothing costs a whole screen of blending on a software
      // renderer; it shows nothing, so it is left out.
      if (o->shown() && o->shownColor().a > 0)
        S.screen.push_back({0, o->transform().position().z, seq++, 0, o});
    for (const UIImage* o : ui->images)
      if (o->shown()) S.screen.push_back({1, static_cast<float>(o->order), seq++, 1, o});
    for (const TextLabel* o : ui->labels)
      if (o->shown() && !o->text.empty()) S.screen.push_back({1, static_cast<float>(o->order), seq++, 2, o});
    for (const Dropdown* o : ui->dropdowns)
      if (o->shown()) S.screen.push_back({1, static_cast<float>(o->order), seq++, 3, o});
    std::sort(S.screen.begin(), S.screen.end(), [](const auto& a, const auto& b) {
      return a.group != b.group ? a.group < b.group : a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const auto& item : S.screen) {
      switch (item.kind) {
        case 0: {
          auto* o = static_cast<const OverlayImage*>(item.ptr);
          rectQuad(o->screenRect(), g.texture(o->texture), o->shownColor());
          break;
        }
        case 1: {
          auto* o = static_cast<const UIImage*>(item.ptr);
          if (o->fillAmount() > 0)
            rectQuad(o->screenRect(), g.texture(o->texture), o->color, o->fillAmount());
          break;
        }
        case 2: {
          auto* o = static_cast<const TextLabel*>(item.ptr);
          float px = o->fontSize * H;
          int lines = 1 + static_cast<int>(std::count(o->text.begin(), o->text.end(), '\n'));
          text(o->text, o->center.x * W, o->center.y * H + lines * px * 0.5f, px, alignOf(o->alignment),
               o->color);
          break;
        }
        case 3: {
          auto* o = static_cast<const Dropdown*>(item.ptr);
          Rect box = o->screenRect();
          rectQuad(box, g.texture("white"), o->color);
          const float px = box.height * 0.6f;
          const int n = static_cast<int>(o->options.size());
          if (o->value() >= 0 && o->value() < n)
            text(o->options[static_cast<size_t>(o->value())], box.x + px * 0.4f,
                 box.y + box.height * 0.5f + px * 0.5f, px, -1, o->textColor);
          text("\xE2\x96\xBC", box.x + box.width - px * 0.4f, box.y + box.height * 0.5f + px * 0.5f,
               px * 0.6f, 1, o->textColor);
          if (o->isOpen())
            for (int i = 0; i < n; ++i) {
              Rect r = o->entryRect(i);
              Color c = o->color;
              if (i == o->value()) c = {c.r + 0.15f, c.g + 0.15f, c.b + 0.15f, c.a};
              rectQuad(r, g.texture("white"), c);
              text(o->options[static_cast<size_t>(i)], r.x + px * 0.4f, r.y + r.height * 0.5f + px * 0.5f, px,
                   -1, o->textColor);
            }
          break;
        }
      }
    }
  }
  if (ui && withGuiPass) {
    for (const GuiDraw& d : ui->guiDraws()) {
      // The GUI pass measures from the top left.
      Rect r{d.rect.x, H - d.rect.y - d.rect.height, d.rect.width, d.rect.height};
      if (d.kind == GuiDraw::Image)
        rectQuad(r, g.texture(ui->arena(d.textureAt, d.textureLen)), d.color);
      else
        text(ui->arena(d.textAt, d.textLen), r.x, r.y + r.height * 0.5f + d.fontSize * 0.5f, d.fontSize, -1,
             d.color);
    }
  }
  if (withGuiPass && !debugLines.empty()) {
    size_t before = S.stream.size();
    pushDebugLines(debugLines, Camera::topmost(), S.stream);
    addBatch(S.batches, S.stream, g.texture("white"), false, before);
  }
  if (S.batches.empty()) return;
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.screen.id);
  const Mat4 proj = Mat4::ortho(W, H);
  glUniformMatrix4fv(g.screen.viewProj, 1, GL_FALSE, proj.m);
  glActiveTexture(GL_TEXTURE0);
  drawBatches(g.screen);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

bool RenderService::drawOffscreen(std::string& error) {
  if (!ensureDevice(error)) return false;
  const int w = std::max(1, engine_.screenWidth), h = std::max(1, engine_.screenHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, GlResources::get()->offscreenTarget(w, h));
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return error = "the offscreen framebuffer is incomplete", false;
  }
  drawFrame(w, h, true);
  return true;
}

bool RenderService::readFrame(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
  if (!drawOffscreen(error)) return false;
  w = std::max(1, engine_.screenWidth);
  h = std::max(1, engine_.screenHeight);
  rgba.resize(static_cast<size_t>(w) * h * 4);
  std::vector<uint8_t> rows(rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads from the bottom row; pictures start at the top.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                rgba.data() + static_cast<size_t>(y) * stride);
  return true;
}

bool RenderService::screenshot(const std::string& file, std::string& error) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!readFrame(px, w, h, error)) return false;
  // A picture of the screen is opaque: overlays blend into it, their alpha is not the picture's.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  std::string tmp = file + ".tmp";
  if (!stbi_write_png(tmp.c_str(), w, h, 4, px.data(), w * 4)) {
    std::remove(tmp.c_str());
    return error = "cannot write " + file, false;
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return error = "cannot write " + file, false;
  }
  return true;
}

}  // namespace vetla
