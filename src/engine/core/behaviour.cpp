#include "platform/behaviour.h"

#include <exception>

#include "engine/core/engine.h"
#include "platform/log.h"

namespace vetla {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

namespace {
// Calls the engine makes on its own (a parent hidden, a scene unloaded): a throw is logged and
// the rest of the change goes on, so a half-made change never leaves the lists inconsistent.
template <class F>
void guard(Behaviour& b, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logBehaviourFailure(b, what, e.what());
  } catch (...) {
    logBehaviourFailure(b, what, "an error that is not a std::exception");
  }
}
}  // namespace

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before awake the flag is only stored; onCreated then calls onEnable if it is still set. On a
  // hidden object, onActiveChanged does so when the object is shown.
  if (!awoken_ || !gameObject().activeInHierarchy() || gameObject().destroyed()) return;
  if (on)
    onEnable();
  else
    onDisable();
}

SequenceHandle Behaviour::startSequence(Sequence s) {
  Engine* e = Engine::current();
  if (!e || !alive() || !gameObject().activeInHierarchy()) {
    // Sequences on hidden or destroyed objects would be cancelled at once; refuse them visibly.
    logWarning("a sequence was not started: \"" + gameObject().name() + "\" " +
               (!alive() ? "was destroyed" : "is not active"));
    return {};
  }
  return e->scheduler().start(*this, std::move(s));
}

void Behaviour::stopAllSequences() {
  if (liveSequences_ == 0) return;
  if (Engine* e = Engine::current()) e->scheduler().cancelFor(handle(), true);
}

void Behaviour::onCreated() {
  awoken_ = true;
  // Creation code runs inside a scene load or a copy: a throw is logged like any behaviour
  // call's, so the rest of the scene is still made and a scene change is never left half done.
  guard(*this, "awake", [this] {
    awake();
    if (isActiveAndEnabled()) onEnable();
  });
}

void Behaviour::onActiveChanged(bool active) {
  if (!active && liveSequences_ > 0)
    if (Engine* e = Engine::current()) e->scheduler().cancelFor(handle(), true);
  if (!enabled_) return;
  if (active)
    guard(*this, "onEnable", [this] { onEnable(); });
  else
    guard(*this, "onDisable", [this] { onDisable(); });
}

void Behaviour::onDestroyed() {
  // The object is already marked destroyed here, so test the flags directly.
  if (enabled_ && gameObject().activeInHierarchy()) guard(*this, "onDisable", [this] { onDisable(); });
  guard(*this, "onDestroy", [this] { onDestroy(); });
  if (liveSequences_ > 0)
    if (Engine* e = Engine::current()) e->scheduler().cancelFor(handle(), false);
}

}  // namespace vetla
