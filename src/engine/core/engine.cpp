#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <unordered_set>

#include "engine/core/scene_loader.h"
#include "platform/log.h"
#include "platform/random.h"

namespace vetla {

Engine* Engine::current_ = nullptr;

namespace {
struct MakerEntry {
  int order;
  std::string name;
  ServiceMaker make;
};
// A local static is built on first use, so makers can register from static initializers in other
// source files, whose order is unspecified.
std::vector<MakerEntry>& makers() {
  static std::vector<MakerEntry> m;
  return m;
}
}  // namespace

bool registerServiceMaker(int order, const char* name, ServiceMaker maker) {
  auto& m = makers();
  // Inserts before the first larger number, so the list stays sorted and equal numbers keep their
  // registration order. With 100 and 300 present, 200 goes between them.
  auto pos = std::find_if(m.begin(), m.end(), [order](const MakerEntry& e) { return e.order > order; });
  m.insert(pos, MakerEntry{order, name, std::move(maker)});
  return true;
}

// While the constructor is still running makers, this finds only services already made, so a maker
// can rely on those with lower numbers.
EngineService* Engine::service(std::string_view name) const {
  for (auto& [n, s] : ownedServices_)
    if (n == name) return s.get();
  return nullptr;
}

namespace {
void deleteTree(GameObject* o) {
  // Children go first, since the parent's list is needed to reach them.
  for (GameObject* c : o->children()) deleteTree(c);
  delete o;
}
}  // namespace

PrefabAsset::~PrefabAsset() {
  if (root) {
    std::vector<GameObject*> kids = root->children();
    for (GameObject* c : kids) deleteTree(c);
  }
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Set first so that code run by the service makers can already reach this engine through
  // current(). The makers run last, when settings, scheduler and world exist.
  current_ = this;
  log_.echo = options_.echoLog;
  scheduler_ = std::make_unique<Scheduler>();
  world_ = std::make_unique<World>(*scheduler_);
  settings_ = std::make_unique<SettingsStore>(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
  if (!settings_->loadWarning().empty()) logWarning(settings_->loadWarning());
  Random::seed(options_.seeded ? options_.seed : static_cast<uint64_t>(std::time(nullptr)));
  for (const MakerEntry& m : makers()) {
    // A maker may return null to leave its service out.
    if (auto s = m.make(*this)) {
      services_.push_back(s.get());
      ownedServices_.emplace_back(m.name, std::move(s));
    }
  }
}

void Engine::reloadSettings() {
  settings_ = std::make_unique<SettingsStore>(settings_->dir());
  if (!settings_->loadWarning().empty()) logWarning(settings_->loadWarning());
}

Engine::~Engine() {
  settings_->flush();
  for (EngineService* s : services_) s->sceneUnloaded();
  world_.reset();  // behaviours first, while the scheduler and back ends still exist
  scheduler_->cancelAll();
  // The plain pointers are cleared before their owners, so no list holds a dangling service while
  // the rest are destroyed.
  services_.clear();
  while (!ownedServices_.empty()) ownedServices_.pop_back();  // last made, first gone
  prefabs_.clear();
  if (current_ == this) current_ = nullptr;
}

// Takes the service out of the frame calls only; the engine still owns it and service() still
// finds it.
void Engine::removeService(EngineService* s) {
  services_.erase(std::remove(services_.begin(), services_.end(), s), services_.end());
}

// The inverse of sceneNameOf; the two tables must agree. Scenes with other names still load, with
// index -1.
int Engine::buildIndexOf(std::string_view name) {
  if (name == "Menu") return 0;
  if (name == "Scene") return 1;
  if (name == "EndScene") return 2;
  return -1;
}

const char* Engine::sceneNameOf(int index) {
  switch (index) {
    case 0:
      return "Menu";
    case 1:
      return "Scene";
    case 2:
      return "EndScene";
    default:
      return nullptr;
  }
}

std::string Engine::sceneFile(const std::string& nameOrPath) const {
  // "Menu" becomes scenes/Menu.json in the content folder, while a longer name ending in ".json"
  // is used as a path unchanged.
  if (nameOrPath.size() > 5 && nameOrPath.compare(nameOrPath.size() - 5, 5, ".json") == 0) return nameOrPath;
  return options_.contentDir + "/scenes/" + nameOrPath + ".json";
}

// Only notes the wish, so it can be called from within a behaviour's hook. A second request before
// the change replaces the first.
void Engine::requestScene(std::string nameOrPath) {
  pendingScene_ = std::move(nameOrPath);
  scenePending_ = true;
}

void Engine::loadSceneNow(const std::string& nameOrPath) {
  // Build the new scene first: a file that fails to load leaves the running scene as it was.
  swapped_ = false;
  const uint64_t firstNew = world_->nextCreationId();
  std::unique_ptr<SceneLoader> next = SceneLoader::build(*this, sceneFile(nameOrPath));
  swapped_ = true;
  settings_->flush();
  for (EngineService* s : services_) s->sceneUnloaded();
  world_->unloadScene(firstNew);
  // Only now, with the old scene gone, does the new one resolve its references and run its
  // creation code, so its finds meet only itself and the kept objects.
  SceneLoader::SceneInfo info = next->finish();
  sceneName_ = info.name;
  sceneIndex_ = buildIndexOf(sceneName_);
  for (EngineService* s : services_) s->sceneLoaded();
  log_.write("Loaded scene \"" + sceneName_ + "\"");
  // Listeners may add or remove listeners while hearing the news.
  auto listeners = sceneListeners_;
  for (auto& [id, f] : listeners) f(sceneIndex_);
}

void Engine::changeScene() {
  if (!scenePending_) return;
  scenePending_ = false;
  std::string name = std::move(pendingScene_);
  try {
    loadSceneNow(name);
  } catch (const std::exception& e) {
    if (swapped_)  // the old scene had gone; only something after that (a listener) failed
      logWarning("scene change to \"" + name + "\": " + e.what());
    else
      logWarning("scene change to \"" + name + "\" failed, staying in \"" + sceneName_ + "\": " + e.what());
  }
}

int Engine::addSceneListener(std::function<void(int)> f) {
  sceneListeners_.emplace_back(nextListenerId_, std::move(f));
  return nextListenerId_++;
}

void Engine::removeSceneListener(int id) {
  sceneListeners_.erase(
      std::remove_if(sceneListeners_.begin(), sceneListeners_.end(), [id](auto& p) { return p.first == id; }),
      sceneListeners_.end());
}

const PrefabAsset* Engine::prefab(std::string_view name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second.get();
  // Prefab names are plain file names inside the content folder, never paths; a control
  // character (a NUL from "\u0000" would cut the path short) is no part of one either.
  if (name.empty() || name.size() > 200 || name.find("..") != std::string_view::npos ||
      name.find('/') != std::string_view::npos)
    return nullptr;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return nullptr;
  auto asset = std::make_unique<PrefabAsset>();
  asset->name = std::string(name);
  asset->file = options_.contentDir + "/prefabs/" + asset->name + ".json";
  PrefabAsset* raw = asset.get();
  {
    std::FILE* f = std::fopen(raw->file.c_str(), "rb");
    if (!f) return nullptr;
    std::fclose(f);
  }
  // Registered before loading so a template that names itself finds the same asset.
  prefabs_.emplace(asset->name, std::move(asset));
  try {
    SceneLoader::loadPrefab(*this, *raw);
  } catch (...) {
    prefabs_.erase(prefabs_.find(name));
    throw;
  }
  return raw;
}

// ---- the frame ----

int64_t profileClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FrameProfile::clear() {
  input = start = fixedUpdate = update = sequences = destroys = render = gui = 0;
  rays = characterMoves = pathQueries = triggerPairs = 0;
  std::fill(step.begin(), step.end(), 0.0);
  std::fill(afterStep.begin(), afterStep.end(), 0.0);
  std::fill(late.begin(), late.end(), 0.0);
}

void Engine::setProfile(FrameProfile* p) {
  profile_ = p;
  if (!p) return;
  p->names.clear();
  for (EngineService* s : services_) {
    const char* name = "?";
    for (auto& [n, owned] : ownedServices_)
      if (owned.get() == s) name = n.c_str();
    p->names.push_back(name);
  }
  p->step.assign(services_.size(), 0.0);
  p->afterStep.assign(services_.size(), 0.0);
  p->late.assign(services_.size(), 0.0);
}

void logBehaviourFailure(const Behaviour& b, std::string_view what, std::string_view why) {
  // A call that fails fails again the next frame: one line says it, a line a frame would bury
  // the rest of the log. Kept per behaviour (its handle), call and message.
  static std::unordered_set<uint64_t> said;
  uint64_t key = 1469598103934665603ull;
  for (std::string_view part : {what, std::string_view("\n"), why})
    for (unsigned char c : part) key = (key ^ c) * 1099511628211ull;
  key ^= (static_cast<uint64_t>(b.handle().index) << 32 | b.handle().gen) * 0x9E3779B97F4A7C15ull;
  if (said.size() > 4096) said.clear();
  if (!said.insert(key).second) return;
  logWarning(std::string(what) + " of \"" + b.gameObject().name() + "\" failed: " + std::string(why));
}

namespace {
template <class F>
void guarded(Behaviour* b, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logBehaviourFailure(*b, what, e.what());
  } catch (...) {
    logBehaviourFailure(*b, what, "an error that is not a std::exception");
  }
}

inline bool runnable(const Behaviour* b) { return b && b->enabled() && b->gameObject().activeInHierarchy(); }
}  // namespace

void Engine::startPending() {
  auto& pending = world_->pendingStart();
  size_t out = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    Behaviour* b = pending[i];
    // Behaviours already started by dispatch() drop out of the list here.
    if (b->started_) continue;
    if (runnable(b) && b->awoken_) {
      // Set before the call, so a start() that throws is not tried again.
      b->started_ = true;
      guarded(b, "start", [b] { b->start(); });
      continue;
    }
    // Keeps those not ready yet, packed to the front. From a started A, a hidden B and a ready C,
    // C starts and B alone remains in slot 0.
    pending[out++] = b;
  }
  pending.resize(out);
}

// One pass of update or fixed update over every behaviour, starting any that have not started.
void Engine::dispatch(uint8_t hook, void (Behaviour::*call)(), const char* what) {
  auto& list = world_->behaviours();
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Most behaviours lack one of the two calls: once started, they are passed over without
    // looking at their object.
    if (b && b->started_ && !(b->hooks_ & hook)) continue;
    if (!runnable(b)) continue;
    if (!b->started_) {
      b->started_ = true;
      guarded(b, "start", [b] { b->start(); });
      if (!runnable(list[i])) continue;
    }
    if (b->hooks_ & hook) guarded(b, what, [b, call] { (b->*call)(); });
  }
}

void Engine::dispatchGUI() {
  auto& list = world_->behaviours();
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Unlike dispatch(), this does not start anything; a behaviour not yet started waits for a
    // later frame.
    if ((b->hooks_ & 4) && runnable(b) && b->started_) guarded(b, "GUI pass", [b] { b->onGUI(); });
  }
}

void Engine::frame(float realDt) {
  current_ = this;
  Clock& c = clock_;
  c.unscaledDeltaTime = realDt;
  c.deltaTime = std::min(realDt, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;
  c.unscaledTime += realDt;
  ++c.frame;
  FrameProfile* prof = profile_;
  auto part = [prof](double FrameProfile::*slot) { return prof ? &(prof->*slot) : nullptr; };
  // A back end's slot; the lists were sized when the profile was attached.
  auto serviceSlot = [prof](std::vector<double> FrameProfile::*list, size_t i) {
    return prof && i < (prof->*list).size() ? &(prof->*list)[i] : nullptr;
  };

  {
    ProfileScope t(part(&FrameProfile::input));
    for (EngineService* s : services_) s->readInput();  // 1
  }
  {
    ProfileScope t(part(&FrameProfile::start));
    startPending();  // 2
  }

  // 3: as many fixed steps as the scaled time needs, never more than cover one capped frame.
  const int maxSteps = static_cast<int>(std::ceil(c.maximumDeltaTime / c.fixedDeltaTime - 1e-4));
  c.accumulator += c.deltaTime;
  int steps = 0;
  while (c.accumulator + 1e-6 >= c.fixedDeltaTime && steps < maxSteps) {
    c.accumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    {
      ProfileScope t(part(&FrameProfile::fixedUpdate));
      dispatch(2, &Behaviour::fixedUpdate, "fixed update");
    }
    for (size_t i = 0; i < services_.size(); ++i) {
      ProfileScope t(serviceSlot(&FrameProfile::step, i));
      services_[i]->physicsStep(c.fixedDeltaTime);
    }
    for (size_t i = 0; i < services_.size(); ++i) {
      ProfileScope t(serviceSlot(&FrameProfile::afterStep, i));
      services_[i]->afterPhysicsStep();
    }
    c.inFixedStep = false;
    ++steps;
  }
  if (steps == maxSteps && c.accumulator > c.fixedDeltaTime) c.accumulator = 0;
  c.stepsLastFrame = steps;

  {
    ProfileScope t(part(&FrameProfile::update));
    dispatch(1, &Behaviour::update, "update");  // 4
  }
  {
    ProfileScope t(part(&FrameProfile::sequences));
    scheduler_->resumeDue();  // 5
  }

  for (size_t i = 0; i < services_.size(); ++i) {  // 6
    ProfileScope t(serviceSlot(&FrameProfile::late, i));
    services_[i]->lateFrame(c.deltaTime);
  }
  {
    ProfileScope t(part(&FrameProfile::destroys));
    world_->destroyDue(c.time);
    world_->freeDestroyed();
  }
  changeScene();

  {
    ProfileScope t(part(&FrameProfile::render));
    for (EngineService* s : services_) s->render();  // 7
  }
  {
    ProfileScope t(part(&FrameProfile::gui));
    dispatchGUI();
  }

  if (settings_->dirty()) settings_->flush();
}

}  // namespace vetla
