// The render components as the game sees them: registration with the back end, shaders by
// name, camera projections and the scene's fog.
#include <cmath>

#include "engine/render/render_service.h"
#include "platform/app.h"

namespace vetla {

// ---- shaders ----

namespace {
// Ties component lifetimes to the current RenderService: creation hooks append the component to
// the service's lists, destruction hooks take it out, and the camera lookups search those lists. A
// particle emitter instead gets a pool slot and keeps its index, and ParticleSystem::step ages,
// moves and spawns the particles in that pool. Projections are computed on demand from the
// camera's transform and field of view, while the fog and ambient accessors share the service's
// one look. The hooks test for a null service, so components can be created and destroyed without
// one.
const Shader kShaders[] = {
    {"Standard", Shader::OpaqueLit},
    {"Legacy Shaders/Transparent/VertexLit", Shader::TransparentVertexLit},
    {"Unlit/Color", Shader::Unlit},
    {"Hidden/DepthMask", Shader::DepthMask},
};
}  // namespace

const Shader* Shader::find(std::string_view name) {
  for (const Shader& s : kShaders)
    if (s.name() == name) return &s;
  return nullptr;
}

const Shader& MeshRenderer::shaderInUse() const {
  const Shader* s = Shader::find(shader);
  // An unknown name falls back to the first table row, so the order of kShaders matters.
  return s ? *s : kShaders[0];
}

// ---- registration ----

void MeshRenderer::onCreated() {
  if (RenderService* r = RenderService::current()) r->renderers.push_back(this);
}
void MeshRenderer::onDestroyed() {
  if (RenderService* r = RenderService::current()) removeFrom(r->renderers, this);
}
void Camera::onCreated() {
  if (RenderService* r = RenderService::current()) r->cameras.push_back(this);
}
void Camera::onDestroyed() {
  if (RenderService* r = RenderService::current()) removeFrom(r->cameras, this);
}
void Light::onCreated() {
  if (RenderService* r = RenderService::current()) r->lights.push_back(this);
}
void Light::onDestroyed() {
  if (RenderService* r = RenderService::current()) removeFrom(r->lights, this);
}
void TextMesh::onCreated() {
  if (RenderService* r = RenderService::current()) r->texts.push_back(this);
}
void TextMesh::onDestroyed() {
  if (RenderService* r = RenderService::current()) removeFrom(r->texts, this);
}
void ParticleEmitter::onCreated() {
  if (RenderService* r = RenderService::current()) slot_ = r->particles.add(this);
}
void ParticleEmitter::onDestroyed() {
  if (RenderService* r = RenderService::current()) r->particles.remove(slot_);
  // The slot can be handed to another emitter once released, so the index is forgotten; remove
  // ignores -1.
  slot_ = -1;
}
int ParticleEmitter::particleCount() const {
  RenderService* r = RenderService::current();
  return r ? r->particles.count(slot_) : 0;
}

void RenderSettings::onCreated() {
  // Copies the values at creation, over whatever the look held; the Rendering setters then change
  // the look, not this component.
  if (RenderService* r = RenderService::current())
    r->look = {fog, fogColor, fogStartDistance, fogEndDistance, ambientLight};
}

// ---- cameras ----

float Camera::aspect() const {
  return static_cast<float>(App::screenWidth()) / static_cast<float>(std::max(1, App::screenHeight()));
}

namespace {
// tanX and tanY are half the view's width and height at distance 1 along the camera's z axis.
struct View {
  Vec3 position;
  Quat rotation;
  float tanY, tanX;
};
View viewOf(const Camera& c) {
  const Transform& t = c.transform();
  // fieldOfView is the full vertical angle: 90 degrees gives tanY 1, and the aspect then widens
  // tanX.
  float tanY = std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
  return {t.position(), t.rotation(), tanY, tanY * c.aspect()};
}
}  // namespace

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  View v = viewOf(*this);
  Vec3 p = v.rotation.inverse() * (world - v.position);
  float z = p.z;
  // Avoids dividing by zero in the camera's own plane. Points behind keep a negative z and come
  // out mirrored, so callers must check z. With tanX 1, a local point (1, 0, 2) gives x = 0.5 +
  // 0.5 * 1 / 2 = 0.75.
  float d = std::fabs(z) < 1e-6f ? 1e-6f : z;
  return {0.5f + 0.5f * p.x / (d * v.tanX), 0.5f + 0.5f * p.y / (d * v.tanY), z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  return {v.x * App::screenWidth(), v.y * App::screenHeight(), v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
  View v = viewOf(*this);
  // Undoes worldToViewportPoint; vp.z is depth along the camera's z axis, not distance along the
  // ray, and 0 gives the camera's position.
  Vec3 local{(vp.x * 2 - 1) * v.tanX * vp.z, (vp.y * 2 - 1) * v.tanY * vp.z, vp.z};
  return v.position + v.rotation * local;
}

Ray Camera::viewportPointToRay(Vec2 vp) const {
  View v = viewOf(*this);
  Vec3 local{(vp.x * 2 - 1) * v.tanX, (vp.y * 2 - 1) * v.tanY, 1};
  Vec3 dir = (v.rotation * local).normalized();
  // local has z = 1, so scaling it by nearClipPlane lands exactly on the near plane; the
  // normalized dir would fall short of it off-centre.
  return {v.position + v.rotation * (local * nearClipPlane), dir};
}

Ray Camera::screenPointToRay(Vec2 px) const {
  return viewportPointToRay({px.x / static_cast<float>(std::max(1, App::screenWidth())),
                             px.y / static_cast<float>(std::max(1, App::screenHeight()))});
}

Camera* Camera::main() {
  RenderService* r = RenderService::current();
  if (!r) return nullptr;
  for (Camera* c : r->cameras)
    if (c->shown() && c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::topmost() {
  RenderService* r = RenderService::current();
  if (!r) return nullptr;
  Camera* best = nullptr;
  // With >=, the later camera in the list wins a tie: depths 0, 1, 1 pick the third.
  for (Camera* c : r->cameras)
    if (c->shown() && (!best || c->depth >= best->depth)) best = c;
  return best;
}

// ---- fog and ambient light ----

namespace Rendering {
namespace {
SceneLook& look() {
  // Lets the setters work without a service; values written here are not carried into a service
  // that appears later.
  static SceneLook none;
  RenderService* r = RenderService::current();
  return r ? r->look : none;
}
}  // namespace
bool fog() { return look().fog; }
void setFog(bool on) { look().fog = on; }
float fogStartDistance() { return look().fogStart; }
void setFogStartDistance(float d) { look().fogStart = d; }
float fogEndDistance() { return look().fogEnd; }
void setFogEndDistance(float d) { look().fogEnd = d; }
Color fogColor() { return look().fogColor; }
void setFogColor(Color c) { look().fogColor = c; }
Color ambientLight() { return look().ambient; }
void setAmbientLight(Color c) { look().ambient = c; }
// Lines are taken only while the view is on, so nothing of it is ever drawn unless asked for.
bool debugView() {
  RenderService* r = RenderService::current();
  return r && r->debugView;
}
void setDebugView(bool on) {
  if (RenderService* r = RenderService::current()) r->debugView = on;
}
void debugLine(Vec3 from, Vec3 to, Color color) {
  if (RenderService* r = RenderService::current(); r && r->debugView)
    r->debugLines.push_back({from, to, color});
}
int debugLineCount() {
  RenderService* r = RenderService::current();
  return r ? static_cast<int>(r->debugLines.size()) : 0;
}
}  // namespace Rendering

// ---- particles ----

int ParticleSystem::add(ParticleEmitter* e) {
  Pool p;
  p.owner = e;
  // The capacity is fixed here; step never grows the pool, so a later change to maxParticles has
  // no effect on it.
  p.particles.resize(static_cast<size_t>(std::clamp(e->maxParticles, 1, 10000)));
  p.rng = 0x9E3779B9u ^ static_cast<uint32_t>(pools_.size() * 2654435761u);
  // Freed slots are reused and never erased, because the other emitters hold indices into pools_.
  for (size_t i = 0; i < pools_.size(); ++i)
    if (!pools_[i].owner) {
      pools_[i] = std::move(p);
      return static_cast<int>(i);
    }
  pools_.push_back(std::move(p));
  return static_cast<int>(pools_.size() - 1);
}

void ParticleSystem::remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(pools_.size())) return;
  pools_[static_cast<size_t>(slot)].owner = nullptr;
  pools_[static_cast<size_t>(slot)].count = 0;
}

namespace {
// The emitters' own generator: particles must never move the game's seeded sequence.
float unit(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  // The low 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return (s & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

void ParticleSystem::step(float dt) {
  if (dt <= 0) return;
  for (Pool& p : pools_) {
    ParticleEmitter* e = p.owner;
    if (!e) continue;
    for (int i = 0; i < p.count;) {
      Particle& q = p.particles[static_cast<size_t>(i)];
      q.age += dt;
      if (q.age >= q.life) {
        // The last live particle fills the gap, and i stays put so that it is aged too. With count
        // 5 and i = 1, particle 4 moves to 1 and count becomes 4.
        q = p.particles[static_cast<size_t>(--p.count)];
        continue;
      }
      // Velocity changes before position, so gravity already moves the particle in this same step.
      q.velocity += e->gravity * dt;
      q.position += q.velocity * dt;
      ++i;
    }
    // Live particles were advanced above, so a stopped emitter lets them run out; clearing pending
    // keeps a leftover fraction from counting on restart.
    if (!e->emit || !e->gameObject().activeInHierarchy()) {
      p.pending = 0;
      continue;
    }
    // Fractions carry over between steps: at rate 10 and dt 0.04, pending goes 0.4, 0.8, 1.2, so
    // the third step spawns one and keeps 0.2.
    p.pending += e->rate * dt;
    const Transform& t = e->transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    while (p.pending >= 1 && p.count < static_cast<int>(p.particles.size())) {
      p.pending -= 1;
      // a turns around the emitter's y axis and c is the cosine of the tilt away from it, up to
      // spread degrees; spread 0 shoots straight along y.
      float a = unit(p.rng) * 2 * kPi, c = std::cos(e->spread * kDeg2Rad * unit(p.rng));
      float s = std::sqrt(std::max(0.0f, 1 - c * c));
      Vec3 dir = rot * Vec3{std::cos(a) * s, c, std::sin(a) * s};
      // The offset fills a cube of half-side radius along the world axes, since rot is not applied
      // to it.
      Vec3 off{unit(p.rng) * 2 - 1, unit(p.rng) * 2 - 1, unit(p.rng) * 2 - 1};
      Particle& q = p.particles[static_cast<size_t>(p.count++)];
      q.position = origin + off * e->radius;
      q.velocity = dir * e->speed;
      q.age = 0;
      q.life = std::max(0.01f, e->lifetime);
    }
    if (p.pending > 1) p.pending = 1;  // a full pool does not bank a burst
  }
}

VETLA_REGISTER(MeshRenderer);
VETLA_REGISTER(Camera);
VETLA_REGISTER(Light);
VETLA_REGISTER(RenderSettings);
VETLA_REGISTER(ParticleEmitter);
VETLA_REGISTER(TextMesh);

}  // namespace vetla
