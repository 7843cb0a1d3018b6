/*
 * Runs a dart through its hit and its later landings. arrowHit accepts one strike while its timer
 * is open, passes it to the target, fixes the dart to the body struck, and later swaps it for the
 * pick-up prefab. arrowFalls answers the triggers of a dart lying about: the floor makes a noise,
 * and a reset floor brings the dart back to the reset point.
 */
#include "weapons/arrowHit.h"

#include "enemies/AIfollow.h"
#include "enemies/vetla_hits.h"
#include "noise/noise_marker.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

void arrowHit::start() { startSequence(hitTime()); }

Sequence arrowHit::hitTime() {
  co_await wait(kHitTime);
  timer = true;
}

// Keeps the reference that a strike hands to hitByDart up to date, until the strike disables this
// behaviour.
void arrowHit::update() {
  if (GameObject* her = find("VetlaParent")) Vetla = her;
}

void arrowHit::onTriggerEnter(Collider& other) {
  if (timer || noMoreHit) return;
  // A dart in the second pursuer's body staggers him (his hurt); in hers it knocks her out.
  GameObject& struck = other.gameObject();
  AIfollow* maniac = struck.compareTag(tags::Maniac) ? struck.getComponent<AIfollow>() : nullptr;
  if (!maniac && !struck.compareTag(tags::vetla)) return;
  // Set before the effects, so touching a second collider cannot count as another hit.
  noMoreHit = true;
  if (maniac)
    maniac->hurt();
  else
    enemy::hitByDart(Vetla.get());
  GameObject& self = gameObject();
  // Kinematic, so physics stops driving the dart and it can follow its new parent.
  if (auto* body = self.getComponent<Rigidbody>()) body->setKinematic(true);
  self.transform().translate(self.transform().forward() * depth);
  self.transform().setRotation(Quat::lookRotation(Vec3::right()));
  // Without its collider the stuck dart sets off no more triggers.
  if (auto* own = self.getComponent<Collider>()) destroy(own);
  // It moves with her while it sticks.
  self.setParent(&other.gameObject());
  setEnabled(false);
  startSequence(dropOut());
}

Sequence arrowHit::dropOut() {
  co_await wait(kStuckTime);
  // The new dart takes over the place and rotation the stuck one has by now, so it must be made
  // before that one is destroyed.
  if (arrow) instantiate(arrow, transform().position(), transform().rotation());
  destroy(&gameObject());
}

void arrowHit::reflect(Fields<arrowHit>& f) {
  f.field("timer", &arrowHit::timer);
  f.field("noMoreHit", &arrowHit::noMoreHit);
  f.field("depth", &arrowHit::depth);
  f.field("Vetla", &arrowHit::Vetla);
  f.field("arrow", &arrowHit::arrow);
}

VETLA_REGISTER(arrowHit);

// ---- arrowFalls ----

void arrowFalls::start() {
  if (GameObject* her = find("VetlaParent")) Vetla = her;
  if (GameObject* p = find("ObjectResetPoint")) objectResetPos = p;
}

void arrowFalls::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag(tags::golv)) {
    noise::Noise n = noise::noiseAt(*this, Vetla.get(), spawnObject);
    n.sound = ObjectLjud;
    n.source = gameObject().getComponent<AudioSource>();
    // The dart's own audio source comes first; the parent's is used only when it has none.
    if (!n.source && ParentObject) n.source = ParentObject->getComponent<AudioSource>();
    n.variant = noise::Variant::Stopping;
    startSequence(noise::makeNoise(*this, n));
  } else if (o.compareTag(tags::resetfloor)) {
    // The parent is moved, not the object carrying this trigger; without a parent or a reset point
    // nothing happens.
    if (!ParentObject || !objectResetPos) return;
    ParentObject->transform().setPosition(objectResetPos->transform().position());
    // At rest, or it would carry its fall speed back into the house.
    if (auto* body = ParentObject->getComponent<Rigidbody>(); body && !body->isKinematic)
      body->setVelocity({});
  }
}

void arrowFalls::reflect(Fields<arrowFalls>& f) {
  f.field("Vetla", &arrowFalls::Vetla);
  f.field("spawnObject", &arrowFalls::spawnObject);
  f.field("ParentObject", &arrowFalls::ParentObject);
  f.field("ObjectLjud", &arrowFalls::ObjectLjud);
  f.field("objectResetPos", &arrowFalls::objectResetPos);
}

VETLA_REGISTER(arrowFalls);

}  // namespace vetla
