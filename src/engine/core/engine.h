// The engine: owns the world, the clock, sequences, settings, scenes and the back-end services,
// and runs the frame in the order the game relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input_state.h"
#include "engine/core/log_sink.h"
#include "engine/core/scheduler.h"
#include "engine/core/settings_store.h"
#include "engine/core/world.h"
#include "platform/reflect.h"

namespace vetla {

struct Clock {
  double time = 0;       // game time at the start of this frame
  double fixedTime = 0;  // game time of the fixed step that runs (or ran last)
  double accumulator = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.33f;
  float timeScale = 1;
  long frame = 0;
  bool inFixedStep = false;
  int stepsLastFrame = 0;
};

// Back ends (physics, navigation, animation, audio, rendering, input) hook into the frame here.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void readInput() {}                // step 1
  virtual void physicsStep(float /*dt*/) {}  // step 3, after the fixed updates
  virtual void afterPhysicsStep() {}         // step 3, trigger events
  virtual void lateFrame(float /*dt*/) {}    // step 6, before destroys
  virtual void render() {}                   // step 7, before the GUI pass
  virtual void sceneUnloaded() {}
  virtual void sceneLoaded() {}
};

// Where frames' time goes, summed in seconds while one is attached (benchmarks); back ends add
// the queries that behaviours make (rays, character moves, path queries) to their own slots.
struct FrameProfile {
  double input = 0, start = 0, fixedUpdate = 0, update = 0, sequences = 0, destroys = 0, render = 0, gui = 0;
  double rays = 0, characterMoves = 0, pathQueries = 0, triggerPairs = 0;
  // Per back end, in the engine's service order (names alongside).
  std::vector<const char*> names;
  std::vector<double> step, afterStep, late;
  void clear();
};

// Adds the time from its making to its end to a profile's slot; does nothing given null.
int64_t profileClockNs();
class ProfileScope {
 public:
  explicit ProfileScope(double* slot) : slot_(slot) {
    if (slot_) start_ = profileClockNs();
  }
  ~ProfileScope() {
    if (slot_) *slot_ += static_cast<double>(profileClockNs() - start_) * 1e-9;
  }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  double* slot_;
  int64_t start_ = 0;
};

struct PrefabAsset {
  std::string name;
  std::string file;
  std::unique_ptr<GameObject> root;
  ~PrefabAsset();
};

struct EngineOptions {
  std::string contentDir;  // holds scenes/ and prefabs/
  std::string dataDir;     // settings live here
  uint64_t seed = 0;
  bool seeded = false;
  bool echoLog = true;
  bool headless = true;    // no window, no sound device
  bool offscreen = false;  // render without a window (screenshots)
};

// Logs "<what> of \"<object>\" failed: <why>" for a behaviour call that threw; the same failure
// of the same behaviour again (every frame, say) is not logged again.
void logBehaviourFailure(const Behaviour& b, std::string_view what, std::string_view why);

class Engine;
// Back ends register a maker once (from a static initialiser in their own file); every engine
// makes one of each, in registration order of `order` (lower first).
using ServiceMaker = std::function<std::unique_ptr<EngineService>(Engine&)>;
bool registerServiceMaker(int order, const char* name, ServiceMaker maker);

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  static Engine* current() { return current_; }

  // One frame of `realDt` seconds, steps 1 to 7.
  void frame(float realDt);

  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  Clock& clock() { return clock_; }
  LogSink& log() { return log_; }
  SettingsStore& settings() { return *settings_; }
  // Reads the settings file afresh, as a new start would (scenarios); unsaved values are dropped.
  void reloadSettings();
  InputState& input() { return input_; }
  const EngineOptions& options() const { return options_; }

  void addService(EngineService* s) { services_.push_back(s); }
  void removeService(EngineService* s);
  // The engine's own instance of a registered back end, by its registered name.
  EngineService* service(std::string_view name) const;

  // Scenes. Names are "Menu", "Scene", "EndScene", or a path to a scene file.
  void requestScene(std::string nameOrPath);
  // Loads now (scenario runner, tests); throws LoadError on a malformed file.
  void loadSceneNow(const std::string& nameOrPath);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const { return sceneIndex_; }
  static int buildIndexOf(std::string_view name);
  static const char* sceneNameOf(int index);
  std::string sceneFile(const std::string& nameOrPath) const;
  int addSceneListener(std::function<void(int)> f);
  void removeSceneListener(int id);

  // Templates, loaded on first use and kept for the engine's life.
  const PrefabAsset* prefab(std::string_view name);

  // Attaches a profile (null detaches it); its per-back-end lists are sized here.
  void setProfile(FrameProfile* p);
  FrameProfile* profile() const { return profile_; }

  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Set by the window back end: hands a checked web address to the system's browser.
  std::function<bool(const std::string&)> urlOpener;
  int screenWidth = 1280;
  int screenHeight = 720;

 private:
  void dispatch(uint8_t hook, void (Behaviour::*call)(), const char* what);
  void dispatchGUI();
  void startPending();
  void endOfFrame();
  void changeScene();

  static Engine* current_;
  EngineOptions options_;
  Clock clock_;
  LogSink log_;
  InputState input_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SettingsStore> settings_;
  std::vector<EngineService*> services_;
  std::vector<std::pair<std::string, std::unique_ptr<EngineService>>> ownedServices_;
  std::map<std::string, std::unique_ptr<PrefabAsset>, std::less<>> prefabs_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  std::string pendingScene_;
  bool scenePending_ = false;
  bool swapped_ = false;  // the change under way has taken the old scene down
  std::vector<std::pair<int, std::function<void(int)>>> sceneListeners_;
  int nextListenerId_ = 1;
  bool quit_ = false;
  FrameProfile* profile_ = nullptr;
};

// The slot of the engine's attached profile, or null when none is attached.
inline double* profileSlot(const Engine& e, double FrameProfile::*slot) {
  FrameProfile* p = e.profile();
  return p ? &(p->*slot) : nullptr;
}

}  // namespace vetla
