/*
 * Gives scene objects small reactions of their own: trigger volumes answer a tagged collider,
 * water shifts its texture offsets per frame, and a masking object sets its draw order once at
 * start. The behaviours do not call each other. A Ref is looked up at the moment of use and
 * skipped when empty.
 */
#include "audio/ambience.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

void triggerForestSound::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (GameObject* s = soundHolder.get()) s->setActive(true);
  startSequence(showForAWhile());  // every entry has its own 30 s
}

Sequence triggerForestSound::showForAWhile() {
  co_await wait(30.0f);
  // The holder is looked up again after the wait, since it may have gone in those 30 seconds.
  if (GameObject* s = soundHolder.get()) s->setActive(false);
}

void triggerForestSound::reflect(Fields<triggerForestSound>& f) {
  f.field("soundHolder", &triggerForestSound::soundHolder);
}

void onlySound::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::golv)) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(ObjectLjud, 1.0f);
  else
    Audio::playClipAtPoint(ObjectLjud, transform().position(), 1.0f);
}

void onlySound::reflect(Fields<onlySound>& f) { f.field("ObjectLjud", &onlySound::ObjectLjud); }

void WaterMovement::start() { startTime_ = Time::time(); }

void WaterMovement::update() {
  float t = Time::time() - startTime_;
  if (MeshRenderer* w = waterSurface.get()) {
    // Swings from 0 to 1 and back in 10 s: at t = 7.5 the input is 1.5, p is 0.5 and the offset
    // 0.025.
    float p = pingPong(t * 0.2f, 1.0f);
    w->textureOffset = {0.05f * p, 0.05f * p};
  }
  if (MeshRenderer* pipe = pipeWater.get()) {
    float a = t * 0.2f, b = t * 1.3f;
    // Keeps the fractional part, so the offsets stay below 1 on long runs: t = 4 gives 0.8 and
    // 0.2.
    pipe->textureOffset = {a - std::floor(a), b - std::floor(b)};
  }
}

void WaterMovement::reflect(Fields<WaterMovement>& f) {
  f.field("waterSurface", &WaterMovement::waterSurface);
  f.field("pipeWater", &WaterMovement::pipeWater);
}

namespace {
void setQueue(GameObject& o, int queue) {
  for (Component* c : o.components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) r->renderQueue = queue;
  for (GameObject* child : o.children()) setQueue(*child, queue);
}
}  // namespace

void InvinsibleObj::start() { setQueue(gameObject(), 2002); }

VETLA_REGISTER(triggerForestSound);
VETLA_REGISTER(onlySound);
VETLA_REGISTER(WaterMovement);
VETLA_REGISTER(InvinsibleObj);

}  // namespace vetla
