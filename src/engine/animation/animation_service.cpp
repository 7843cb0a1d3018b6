/*
 * Once per frame the service walks a list of raw Animation pointers and steps the players of those
 * whose objects are active. A component builds its player and joins the list when created, and
 * must leave it when destroyed, since the list owns nothing. Calls by clip name go straight to the
 * component's player, with neutral answers when the player or the clip is absent.
 */
#include "engine/animation/animation_service.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/animation/player.h"
#include "platform/log.h"

namespace vetla {

namespace {
[[maybe_unused]] const bool registered = registerServiceMaker(
    200, "animation",
    [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<AnimationService>(e); });
}  // namespace

// The cast is unchecked, so the name here must stay the one this type is registered under.
AnimationService* AnimationService::of(Engine* engine) {
  return engine ? static_cast<AnimationService*>(engine->service("animation")) : nullptr;
}

// Empties the slot instead of erasing it, because an event fired inside lateFrame may destroy an
// Animation. With A, B, C listed and A removed during its own step, B stays at index 1 and is
// still stepped this frame.
void AnimationService::remove(Animation* a) {
  for (Animation*& slot : list_)
    if (slot == a) {
      slot = nullptr;
      holes_ = true;
    }
}

void AnimationService::lateFrame(float dt) {
  // By index: an event may create objects (and so Animations) while the list is walked.
  for (size_t i = 0; i < list_.size(); ++i) {
    Animation* a = list_[i];
    if (!a || !a->player_ || !a->gameObject().activeInHierarchy()) continue;
    a->player_->step(dt);
  }
  // Only now, with the walk over, may the indices shift.
  if (holes_) {
    list_.erase(std::remove(list_.begin(), list_.end(), nullptr), list_.end());
    holes_ = false;
  }
}

// ---- the component ----

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::onCreated() {
  player_ = std::make_unique<AnimationPlayer>(*this);
  player_->build();
  service_ = AnimationService::of(Engine::current());
  if (service_) service_->add(this);
  // An object created inactive starts its clips later, through onActiveChanged.
  if (gameObject().activeInHierarchy()) player_->playWhenShown();
}

void Animation::onActiveChanged(bool active) {
  if (active && player_) player_->playWhenShown();
}

void Animation::onDestroyed() {
  if (service_) service_->remove(this);
  service_ = nullptr;
}

namespace {
void unknownClip(const Animation& a, std::string_view clip) {
  // Said once per animation and clip: code that asks every frame would fill the log.
  static std::unordered_set<std::string> said;
  // Bounds the memory; after a clear, old warnings may be logged once more.
  if (said.size() > 4096) said.clear();
  std::string key =
      std::to_string(a.handle().index) + ":" + std::to_string(a.handle().gen) + ":" + std::string(clip);
  if (!said.insert(std::move(key)).second) return;
  logWarning("Animation on \"" + a.gameObject().path() + "\" has no clip \"" + std::string(clip) + "\"");
}
}  // namespace

bool Animation::play(std::string_view clip) {
  if (!player_) return false;
  if (player_->play(clip, false)) return true;
  unknownClip(*this, clip);
  return false;
}

bool Animation::crossFade(std::string_view clip, float seconds) {
  if (!player_) return false;
  if (player_->crossFade(clip, seconds)) return true;
  unknownClip(*this, clip);
  return false;
}

void Animation::stop() {
  if (player_) player_->stopAll();
}

void Animation::stop(std::string_view clip) {
  if (player_) player_->stop(clip);
}

bool Animation::isPlaying(std::string_view clip) const {
  const ClipState* s = player_ ? player_->find(clip) : nullptr;
  // A clip that is fading out already counts as stopped here, though its state still has playing
  // set.
  return s && s->playing && !s->fadingOut;
}

bool Animation::isPlaying() const {
  if (!player_) return false;
  return player_->anyPlaying();
}

bool Animation::hasClip(std::string_view clip) const { return player_ && player_->find(clip); }

float Animation::speed(std::string_view clip) const {
  const ClipState* s = player_ ? player_->find(clip) : nullptr;
  return s ? s->speed : 1.0f;
}

void Animation::setSpeed(std::string_view clip, float speed) {
  if (ClipState* s = player_ ? player_->find(clip) : nullptr) s->speed = speed;
}

float Animation::length(std::string_view clip) const {
  const ClipState* s = player_ ? player_->find(clip) : nullptr;
  return s ? s->length : 0.0f;
}

float Animation::time(std::string_view clip) const {
  const ClipState* s = player_ ? player_->find(clip) : nullptr;
  return s ? s->time : 0.0f;
}

void Animation::setTime(std::string_view clip, float seconds) {
  // Keeps the time inside the clip: on a clip of 2 seconds, 5 becomes 2 and -1 becomes 0.
  if (ClipState* s = player_ ? player_->find(clip) : nullptr) s->time = clamp(seconds, 0.0f, s->length);
}

VETLA_REGISTER(Animation);

}  // namespace vetla
