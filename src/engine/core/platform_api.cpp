// The engine as the game sees it: the free functions of the platform headers.
#include <cmath>

#include "engine/core/engine.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/overlay.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

namespace {
// The functions below that go through here need a current engine, unlike the logging functions,
// which can do without one.
Engine& engine() { return *Engine::current(); }
}  // namespace

GameObject* find(std::string_view name) { return engine().world().find(name); }
GameObject* findWithTag(std::string_view tag) { return engine().world().findWithTag(tag); }
std::vector<GameObject*> findAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  engine().world().findAllWithTag(tag, out);
  return out;
}
GameObject* findPath(std::string_view path) { return engine().world().findPath(path); }

GameObject* createObject(std::string_view name, GameObject* parent) {
  return engine().world().create(name, parent);
}

namespace {
// Finishes a fresh clone. The pose is in world space even under a parent, and it is set before
// createComponents so that code run there finds the object in its final place. A copy of "Crate"
// is named "Crate(Clone)".
GameObject* placeCopy(GameObject* copy, Vec3 position, Quat rotation) {
  copy->setName(copy->name() + "(Clone)");
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  engine().world().createComponents(copy);
  return copy;
}
}  // namespace

GameObject* instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  // A prefab that failed to load has no root, and the caller gets null.
  if (!prefab.root()) return nullptr;
  return placeCopy(engine().world().cloneTree(*prefab.root(), parent), position, rotation);
}

GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  if (original.destroyed()) return nullptr;
  return placeCopy(engine().world().cloneTree(original, parent), position, rotation);
}

Prefab loadPrefab(std::string_view name) {
  Prefab p;
  p.asset = engine().prefab(name);
  return p;
}

// A delayed destroy records the handle rather than the pointer, because the object may be gone
// before the time comes and its slot reused. The due time counts from the clock's time, even
// inside a fixed step, where Time::time() reports fixedTime. A delay of zero or less goes to the
// World at once.
void destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0)
    engine().world().destroyLater(object->handle(), engine().clock().time + delaySeconds);
  else
    engine().world().destroy(object);
}

void destroy(Component* component, float delaySeconds) {
  if (!component) return;
  if (delaySeconds > 0)
    engine().world().destroyLater(component->handle(), engine().clock().time + delaySeconds);
  else
    engine().world().destroy(component);
}

void keepOnSceneLoad(GameObject* object) { engine().world().keepOnLoad(object); }

void loadScene(std::string_view name) { engine().requestScene(std::string(name)); }
void loadScene(int buildIndex) {
  // An index without a scene name is ignored, and the current scene stays.
  if (const char* n = Engine::sceneNameOf(buildIndex)) engine().requestScene(n);
}
int activeSceneIndex() { return engine().sceneIndex(); }
const std::string& activeSceneName() { return engine().sceneName(); }
int sceneBuildIndex(std::string_view name) { return Engine::buildIndexOf(name); }
int addSceneLoadedListener(std::function<void(int)> listener) {
  return engine().addSceneListener(std::move(listener));
}
void removeSceneLoadedListener(int id) { engine().removeSceneListener(id); }

namespace Time {
float deltaTime() {
  const Clock& c = engine().clock();
  // The same game code can thus scale by deltaTime() in both frame and fixed updates.
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return engine().clock().unscaledDeltaTime; }
float fixedDeltaTime() { return engine().clock().fixedDeltaTime; }
float time() {
  const Clock& c = engine().clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float timeScale() { return engine().clock().timeScale; }
// Negative scales become 0, so the game can be stopped but not run backwards.
void setTimeScale(float scale) { engine().clock().timeScale = scale < 0 ? 0 : scale; }
long frameCount() { return engine().clock().frame; }
}  // namespace Time

namespace Settings {
int getInt(std::string_view key) { return engine().settings().get(key); }
void setInt(std::string_view key, int value) { engine().settings().set(key, value); }
bool hasKey(std::string_view key) { return engine().settings().has(key); }
}  // namespace Settings

namespace App {
void quit() { engine().requestQuit(); }
bool quitRequested() { return engine().quitRequested(); }
void openURL(std::string_view url) {
  // Only plain web addresses reach the system opener: no other schemes, no blanks or controls.
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  bool clean = url.size() < 2048;
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and would fail
  // the > 0x20 test. The loop rejects blanks and control characters.
  for (char c : url) clean = clean && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
  if (!web || !clean) {
    logWarning("open URL refused: not a plain web address");
    return;
  }
  std::string u(url);
  Engine& e = engine();
  // With no opener set, or one that returns false, the address is only logged, and the different
  // wording tells the two outcomes apart.
  if (e.urlOpener && e.urlOpener(u))
    e.log().write("opened URL: " + u);
  else
    e.log().write("open URL: " + u);
}
int screenWidth() { return engine().screenWidth; }
int screenHeight() { return engine().screenHeight; }
}  // namespace App

// Runs as a coroutine with one step per frame, where t grows by speed per second: speed 2 takes
// about half a second. A speed of 0 would never finish.
Sequence fade(Ref<OverlayImage> image, float start, float end, float speed) {
  float t = 0;
  while (t < 1) {
    // The reference is looked up again each frame because the image can be destroyed between
    // steps; the fade then runs on without drawing.
    if (OverlayImage* img = image.get()) img->setAlpha(start + (end - start) * clamp01(t));
    co_await nextFrame();
    t += Time::deltaTime() * speed;
  }
}

VETLA_REGISTER(OverlayImage);

}  // namespace vetla
