// What the game sees of rendering: renderers with their own material, cameras, lights, the
// scene's fog and ambient light, particle emitters and world-space text.
//
// Meshes are primitives that fit the unit cube about the object's origin ("box", "plane" (1 x 1,
// facing up), "quad" (1 x 1, facing -z), "cylinder" (diameter 1, height 1, along y), "sphere"
// (diameter 1), "capsule" (diameter 1, height 2), "ramp" (a wedge rising toward +z), "stairs"
// (four steps rising toward +z)); the transform's scale sizes them. Combined shapes are objects
// with children.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace vetla {

// What a camera clears before it draws: "solid" clears to its background colour, "depth" keeps
// what lower cameras drew and clears only depth, "nothing" draws over both.
enum class ClearFlags : int { Solid, Depth, Nothing };
inline constexpr EnumName kClearFlagsNames[] = {
    {"solid", static_cast<int>(ClearFlags::Solid)},
    {"depth", static_cast<int>(ClearFlags::Depth)},
    {"nothing", static_cast<int>(ClearFlags::Nothing)},
};
constexpr EnumNames enumNames(ClearFlags) { return namesOf(kClearFlagsNames); }

// A spot shines along its object's forward; a directional light reaches everywhere from there.
enum class LightType : int { Point, Spot, Directional };
inline constexpr EnumName kLightTypeNames[] = {
    {"point", static_cast<int>(LightType::Point)},
    {"spot", static_cast<int>(LightType::Spot)},
    {"directional", static_cast<int>(LightType::Directional)},
};
constexpr EnumNames enumNames(LightType) { return namesOf(kLightTypeNames); }

// Shaders are found by name: "Standard" (opaque, lit per pixel) and
// "Legacy Shaders/Transparent/VertexLit" (transparent, lit per vertex, alpha from the colour);
// also "Unlit/Color" and "Hidden/DepthMask" (writes depth only: hides what lies behind it).
class Shader {
 public:
  enum Kind { OpaqueLit, TransparentVertexLit, Unlit, DepthMask };
  static const Shader* find(std::string_view name);  // nullptr for an unknown name
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  bool transparent() const { return kind_ == TransparentVertexLit; }
  int renderQueue() const { return transparent() ? 3000 : 2000; }

  Shader(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

 private:
  std::string name_;
  Kind kind_;
};

// A mesh with its own material: changing one renderer's material changes that renderer only.
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  Color color{1, 1, 1, 1};
  std::string texture;  // a texture name; empty is plain white
  Vec2 textureOffset;
  Vec2 textureScale{1, 1};
  int renderQueue = -1;  // -1: the shader's queue (2000 opaque, 3000 transparent)
  std::string shader = "Standard";
  bool rendererEnabled = true;

  bool isEnabled() const override { return rendererEnabled; }
  void setEnabled(bool on) { rendererEnabled = on; }
  void setShader(const Shader* s) {
    if (s) shader = s->name();
  }
  // The shader in use; an unknown name draws as "Standard".
  const Shader& shaderInUse() const;
  int queue() const { return renderQueue >= 0 ? renderQueue : shaderInUse().renderQueue(); }
  bool visible() const { return rendererEnabled && gameObject().activeInHierarchy(); }

  static void reflect(Fields<MeshRenderer>& f) {
    f.field("mesh", &MeshRenderer::mesh);
    f.field("color", &MeshRenderer::color);
    f.field("texture", &MeshRenderer::texture);
    f.field("textureOffset", &MeshRenderer::textureOffset);
    f.field("textureScale", &MeshRenderer::textureScale);
    f.field("renderQueue", &MeshRenderer::renderQueue);
    f.field("shader", &MeshRenderer::shader);
    f.field("enabled", &MeshRenderer::rendererEnabled);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// A camera looks along its object's forward (+z). Active cameras draw by depth: a higher depth
// draws over a lower one.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0.02f, 0.02f, 0.03f, 1};
  ClearFlags clearFlags = ClearFlags::Solid;
  bool cameraEnabled = true;

  bool isEnabled() const override { return cameraEnabled; }
  void setEnabled(bool on) { cameraEnabled = on; }
  bool shown() const { return cameraEnabled && gameObject().activeInHierarchy(); }
  float aspect() const;

  // (x, y) in 0..1 across the picture from its bottom left, z = depth in world units in front
  // of the camera (negative behind it).
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;  // x, y in pixels from the bottom left
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  // The ray from the near plane through a point of the picture.
  Ray viewportPointToRay(Vec2 viewport) const;
  Ray screenPointToRay(Vec2 pixels) const;

  // The shown camera tagged "MainCamera" that was created first; else nullptr.
  static Camera* main();
  // The shown camera drawn last (highest depth, the later created of equals): whose view the
  // player sees, where the listener belongs. nullptr when no camera is shown.
  static Camera* topmost();

  static void reflect(Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClipPlane", &Camera::nearClipPlane);
    f.field("farClipPlane", &Camera::farClipPlane);
    f.field("depth", &Camera::depth);
    f.field("backgroundColor", &Camera::backgroundColor);
    f.field("clearFlags", &Camera::clearFlags);
    f.field("enabled", &Camera::cameraEnabled);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// Point and spot lights (a spot shines along its object's forward); ambient light is the scene's.
class Light : public Component {
 public:
  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // full cone angle, degrees
  bool lightEnabled = true;

  bool isEnabled() const override { return lightEnabled; }
  void setEnabled(bool on) { lightEnabled = on; }
  bool shown() const { return lightEnabled && gameObject().activeInHierarchy(); }

  static void reflect(Fields<Light>& f) {
    f.field("lightType", &Light::lightType);
    f.field("color", &Light::color);
    f.field("intensity", &Light::intensity);
    f.field("range", &Light::range);
    f.field("spotAngle", &Light::spotAngle);
    f.field("enabled", &Light::lightEnabled);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// The scene's fog and ambient light as the scene file sets them (put it on any one object);
// game code reads and changes them through the Rendering functions below.
class RenderSettings : public Component {
 public:
  bool fog = false;
  Color fogColor{0.05f, 0.05f, 0.06f, 1};
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.25f, 0.25f, 0.25f, 1};

  static void reflect(Fields<RenderSettings>& f) {
    f.field("fog", &RenderSettings::fog);
    f.field("fogColor", &RenderSettings::fogColor);
    f.field("fogStartDistance", &RenderSettings::fogStartDistance);
    f.field("fogEndDistance", &RenderSettings::fogEndDistance);
    f.field("ambientLight", &RenderSettings::ambientLight);
  }

 protected:
  void onCreated() override;
};

// Linear fog from the start to the end distance (fully fogged beyond the end), on or off.
// A scene load resets these to the scene's RenderSettings (or the defaults above).
namespace Rendering {
bool fog();
void setFog(bool on);
float fogStartDistance();
void setFogStartDistance(float d);
float fogEndDistance();
void setFogEndDistance(float d);
Color fogColor();
void setFogColor(Color c);
Color ambientLight();
void setAmbientLight(Color c);

// The developer's debug view: off unless asked for (F3 in the window toggles it). Its lines are
// world-space segments drawn over the picture of the camera the player sees, for the frame in
// which they were given: give them from onGUI.
bool debugView();
void setDebugView(bool on);
void debugLine(Vec3 from, Vec3 to, Color color);
int debugLineCount();  // lines given for the current frame's picture
}  // namespace Rendering

// Particles rise along the object's up axis in a cone; they live in world space, so moving the
// emitter leaves the old ones behind. Emission off lets the live ones finish.
class ParticleEmitter : public Component {
 public:
  bool emit = true;
  float rate = 20;  // particles per second
  float lifetime = 2;
  float speed = 1;
  float spread = 15;  // cone half angle, degrees
  float size = 0.2f;
  float endSize = 0.6f;
  Color color{1, 1, 1, 0.5f};
  Color endColor{1, 1, 1, 0};
  Vec3 gravity;
  float radius = 0;  // particles start anywhere within this distance of the object
  int maxParticles = 256;

  bool emissionEnabled() const { return emit; }
  void setEmission(bool on) { emit = on; }
  int particleCount() const;

  static void reflect(Fields<ParticleEmitter>& f) {
    f.field("emit", &ParticleEmitter::emit);
    f.field("rate", &ParticleEmitter::rate);
    f.field("lifetime", &ParticleEmitter::lifetime);
    f.field("speed", &ParticleEmitter::speed);
    f.field("spread", &ParticleEmitter::spread);
    f.field("size", &ParticleEmitter::size);
    f.field("endSize", &ParticleEmitter::endSize);
    f.field("color", &ParticleEmitter::color);
    f.field("endColor", &ParticleEmitter::endColor);
    f.field("gravity", &ParticleEmitter::gravity);
    f.field("radius", &ParticleEmitter::radius);
    f.field("maxParticles", &ParticleEmitter::maxParticles);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  friend class ParticleSystem;
  int slot_ = -1;
};

// Text in the world, in the object's x-y plane, read by a camera looking along the object's
// forward.
class TextMesh : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 0.25f;                      // line height in world units (before the object's scale)
  TextAlignment alignment = TextAlignment::Center;  // about the object's origin
  bool textEnabled = true;

  bool isEnabled() const override { return textEnabled; }
  bool shown() const { return textEnabled && gameObject().activeInHierarchy(); }

  static void reflect(Fields<TextMesh>& f) {
    f.field("text", &TextMesh::text);
    f.field("color", &TextMesh::color);
    f.field("characterSize", &TextMesh::characterSize);
    f.field("alignment", &TextMesh::alignment);
    f.field("enabled", &TextMesh::textEnabled);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

}  // namespace vetla
