// The rendering back end: keeps the scene's renderers, cameras, lights, emitters and world
// text, the scene's fog and ambient light, and draws them (with the overlays, the interface and
// the GUI pass) when a GL device is open. Without one (headless) it still answers every
// question the game asks (projections, fog, particle counts); a screenshot opens an offscreen
// device on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mat4.h"
#include "platform/render.h"

namespace vetla {

namespace gfx {
struct Program;
}

struct SceneLook {
  bool fog = false;
  Color fogColor{0.05f, 0.05f, 0.06f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  Color ambient{0.25f, 0.25f, 0.25f, 1};
};

struct Particle {
  Vec3 position, velocity;
  float age = 0, life = 1;
};

class ParticleSystem {
 public:
  struct Pool {
    ParticleEmitter* owner = nullptr;
    std::vector<Particle> particles;  // sized once, at creation
    int count = 0;
    float pending = 0;
    uint32_t rng = 1;
  };
  int add(ParticleEmitter* e);
  void remove(int slot);
  void step(float dt);
  int count(int slot) const {
    return slot >= 0 && slot < static_cast<int>(pools_.size()) ? pools_[slot].count : 0;
  }
  const std::vector<Pool>& pools() const { return pools_; }
  void clear() { pools_.clear(); }

 private:
  std::vector<Pool> pools_;
};

struct DebugLine {
  Vec3 from, to;
  Color color;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;    // outside the view
  int occluded = 0;  // inside the view, behind the large opaque boxes
};

class RenderService : public EngineService {
 public:
  explicit RenderService(Engine& e);
  ~RenderService() override;
  static RenderService* of(Engine* e);
  static RenderService* current() { return of(Engine::current()); }

  void lateFrame(float dt) override;
  void render() override;
  void sceneUnloaded() override;

  // Opens the device this engine draws with: the window, or offscreen for screenshots.
  bool ensureDevice(std::string& error);
  bool windowed() const { return windowed_; }
  // Draws the whole picture into the current framebuffer of size w x h.
  void drawFrame(int w, int h, bool withGuiPass);
  // Window mode, after the GUI pass: draws what it recorded and shows the frame.
  void present();
  // Draws the current state into the offscreen framebuffer at the engine's screen size.
  bool drawOffscreen(std::string& error);
  // Draws the current state offscreen at the engine's screen size and reads it back (RGBA,
  // rows from the top).
  bool readFrame(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error);
  // Draws the current state offscreen with nothing left out, and names in `shown` the objects
  // the occlusion test would have left out although a pixel of theirs shows (it should name
  // none). `everything`: names every drawn object a pixel of which shows. For tests and for
  // checking a new scene.
  bool checkOcclusion(std::vector<std::string>& shown, std::string& error, bool everything = false);
  // Writes the current picture as a PNG (via a temporary file, then a rename).
  bool screenshot(const std::string& file, std::string& error);

  Engine& engine() { return engine_; }
  SceneLook look;
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<TextMesh*> texts;
  ParticleSystem particles;
  RenderStats stats;
  // The debug view: its switch (F3 in the window) and this frame's lines (cleared before the
  // GUI pass that gives them, so they live through the frame's picture).
  bool debugView = false;
  // Leaves out what stands wholly behind walls, floors and ceilings (on by default; off only to
  // compare pictures and times).
  bool occlusionCulling = true;
  std::vector<DebugLine> debugLines;

  // The camera's view and projection at the engine's screen size.
  Mat4 viewOf(const Camera& c) const;
  Mat4 projectionOf(const Camera& c) const;

 private:
  // One camera's picture, in its stages.
  struct CameraView;
  void drawCamera(const Camera& cam, int w, int h, bool clearAll);
  void clearFor(const Camera& cam, bool clearAll);
  void pickLights(const CameraView& v);
  void collectVisible(const CameraView& v);
  void sortForDrawing();
  void uploadInstances();
  void drawItems(const CameraView& v);
  void drawParticlesAndText(const CameraView& v);
  void drawBatches(const gfx::Program& p);
  void drawScreen(int w, int h, bool withGuiPass, bool onlyGuiPass);
  void cullOccluded(const Mat4& view, const Mat4& proj, float nearClip, int w, int h);
  void queryHidden(const Mat4& viewProj);
  bool checkingOcclusion_ = false, queryEverything_ = false;
  std::vector<std::string> occlusionMistakes_;
  void pollDebugKey();
  bool debugKeyDown_ = false;

  Engine& engine_;
  bool windowed_ = false;
  bool deviceFailed_ = false;
  struct Scratch;
  Scratch* scratch_;
};

template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace vetla
