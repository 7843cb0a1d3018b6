#include "noise/fall_noise.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool isFloor(const Collider& c) { return c.gameObject().compareTag(tags::golv); }
}  // namespace

// An object found by name replaces the wired reference; when none is found, the wired one stays.
void fallNoiseBase::start() {
  if (GameObject* v = find("VetlaParent")) Vetla = v;
  if (GameObject* p = find("ObjectResetPoint")) objectResetPos = p;
}

void fallNoiseBase::makeParentKinematic() {
  if (!ParentObject) return;
  if (auto* body = ParentObject->getComponent<Rigidbody>()) body->setKinematic(true);
}

// Takes the trigger volumes of this object only, so floor contacts stop being noticed while the
// solid collider goes on holding the object up.
void fallNoiseBase::disableOwnTrigger() {
  for (Component* c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c); col && col->isTrigger) col->setEnabled(false);
}

void fallNoiseBase::disableParentCollider() {
  if (!ParentObject) return;
  for (Component* c : ParentObject->components())
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->isTrigger) col->setEnabled(false);
}

// "Vase" becomes "Vase(Clone)", and settling again leaves it at that.
void fallNoiseBase::renameSettled() {
  // Once is enough: the reset finds the object by its name plus one suffix.
  if (ParentObject && !endsWith(ParentObject->name(), kCloneSuffix))
    ParentObject->setName(ParentObject->name() + std::string(kCloneSuffix));
}

Sequence fallNoiseBase::noise(const AudioClip& clip) {
  noise::Noise n = noise::noiseAt(*this, Vetla.get(), spawnObject);
  n.sound = clip;
  n.source = gameObject().getComponent<AudioSource>();
  if (!n.source && ParentObject) n.source = ParentObject->getComponent<AudioSource>();
  return noise::makeNoise(*this, n);
}

// Freezes the object and stops its trigger at once, but keeps it solid for the given time. The
// second freeze catches a body that was released during the wait; without it, such a body would
// fall once its collider is off.
Sequence fallNoiseBase::settle(float seconds) {
  makeParentKinematic();
  disableOwnTrigger();
  co_await wait(seconds);
  makeParentKinematic();
  disableParentCollider();
  renameSettled();
}

// Lets the player walk through the object. His CharacterController is preferred to the collider
// that entered, since it is the one that moves him.
void fallNoiseBase::ignorePlayer(Collider& player) {
  Collider* body = &player;
  if (auto* cc = player.gameObject().getComponent<CharacterController>()) body = cc;
  // The object's solid collider: to physics a trigger volume is a body of its own.
  Collider* mine = nullptr;
  GameObject* owner = ParentObject ? ParentObject.get() : &gameObject();
  // Keeps the first solid collider found; further ones on the same object still block him.
  for (Component* c : owner->components())
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->isTrigger && !mine) mine = col;
  if (mine && mine != body) Physics::ignoreCollision(*mine, *body);
}

// Does nothing unless both the object and the reset point are known.
void fallNoiseBase::moveToResetPoint() {
  if (!ParentObject || !objectResetPos) return;
  ParentObject->transform().setPosition(objectResetPos->transform().position());
  // Put back at rest, or it would carry its fall speed into the house.
  if (auto* body = ParentObject->getComponent<Rigidbody>(); body && !body->isKinematic) body->setVelocity({});
}

// ---- objectFallFloor ----
void objectFallFloor::onTriggerEnter(Collider& other) {
  // touchGround lets the first floor contact through and is not cleared here, so a bounce makes no
  // second noise.
  if (!isFloor(other) || touchGround) return;
  touchGround = true;
  startSequence(fall());
}
Sequence objectFallFloor::fall() {
  // Awaited, so the five seconds of settle() begin when the noise sequence has ended.
  co_await noise(ObjectLjud);
  co_await settle(5.0f);
}
void objectFallFloor::reflect(Fields<objectFallFloor>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &objectFallFloor::ObjectLjud);
  f.op("fall", &objectFallFloor::fall);
}
VETLA_REGISTER(objectFallFloor);

// ---- ObjectFallFloorDestroys ----
void ObjectFallFloorDestroys::onTriggerEnter(Collider& other) {
  if (!isFloor(other) || touchGround) return;
  touchGround = true;
  startSequence(fall());
}
Sequence ObjectFallFloorDestroys::fall() {
  co_await noise(ObjectLjud);
  co_await settle(3.0f);
  // The parent goes 13 s after the noise has ended: 3 s in settle() and 10 s here.
  co_await wait(10.0f);
  if (ParentObject) destroy(ParentObject.get());
}
void ObjectFallFloorDestroys::reflect(Fields<ObjectFallFloorDestroys>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &ObjectFallFloorDestroys::ObjectLjud);
  f.op("fall", &ObjectFallFloorDestroys::fall);
}
VETLA_REGISTER(ObjectFallFloorDestroys);

// ---- ObjectFallFloorMultiple ----
void ObjectFallFloorMultiple::onTriggerEnter(Collider& other) {
  // touchGround is set but not tested, so every floor contact starts another fall(), side by side
  // with one still running, until settle() turns the trigger off.
  if (!isFloor(other)) return;
  touchGround = true;
  startSequence(fall());
}
Sequence ObjectFallFloorMultiple::fall() {
  co_await noise(ObjectLjud);
  co_await settle(5.0f);
}
void ObjectFallFloorMultiple::reflect(Fields<ObjectFallFloorMultiple>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &ObjectFallFloorMultiple::ObjectLjud);
  f.op("fall", &ObjectFallFloorMultiple::fall);
}
VETLA_REGISTER(ObjectFallFloorMultiple);

// ---- ljusstakeFallFloar ----
void ljusstakeFallFloar::onTriggerEnter(Collider& other) {
  // Repeats on each contact as ObjectFallFloorMultiple does, but becomes passable after 3 s
  // instead of 5.
  if (!isFloor(other)) return;
  touchGround = true;
  startSequence(fall());
}
Sequence ljusstakeFallFloar::fall() {
  co_await noise(ObjectLjud);
  co_await settle(3.0f);
}
void ljusstakeFallFloar::reflect(Fields<ljusstakeFallFloar>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &ljusstakeFallFloar::ObjectLjud);
  f.op("fall", &ljusstakeFallFloar::fall);
}
VETLA_REGISTER(ljusstakeFallFloar);

// ---- objectsFallFloorTavla ----
void objectsFallFloorTavla::onTriggerEnter(Collider& other) {
  if (!isFloor(other)) return;
  touchGround = true;
  startSequence(fall());
}
Sequence objectsFallFloorTavla::fall() {
  AudioClip clip;
  // Both ends of the range can be drawn, hence the - 1: three clips give an index from 0 to 2. An
  // empty list is skipped and leaves an empty clip.
  if (!ObjectLjud.empty()) clip = ObjectLjud[Random::inclusive(0, static_cast<int>(ObjectLjud.size()) - 1)];
  co_await noise(clip);
  // Does not go through settle(): the body stays free for these six seconds and the trigger is
  // never turned off, so later contacts can sound again.
  co_await wait(6.0f);
  makeParentKinematic();
  disableParentCollider();
  renameSettled();
}
void objectsFallFloorTavla::reflect(Fields<objectsFallFloorTavla>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &objectsFallFloorTavla::ObjectLjud);
  f.op("fall", &objectsFallFloorTavla::fall);
}
VETLA_REGISTER(objectsFallFloorTavla);

// ---- KartongMakeSound (also the planks) ----
void KartongMakeSound::onTriggerEnter(Collider& other) {
  if (isFloor(other))
    startSequence(fall());
  else if (haveMakedSound && other.gameObject().compareTag(tags::Player))
    ignorePlayer(other);
}
Sequence KartongMakeSound::fall() {
  startSequence(noise(ObjectLjud));
  co_await wait(2.0f);
  haveMakedSound = true;
}
void KartongMakeSound::reflect(Fields<KartongMakeSound>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &KartongMakeSound::ObjectLjud);
  f.op("fall", &KartongMakeSound::fall);
}
VETLA_REGISTER(KartongMakeSound);
VETLA_REGISTER_ALIAS(KartongMakeSound, PlanksMakesSound);

// ---- noiceObjectFalls ----
void noiceObjectFalls::onTriggerEnter(Collider& other) {
  if (!isFloor(other) && !other.gameObject().compareTag(tags::grus)) return;
  startSequence(noise(ObjectLjud));
  Rigidbody* body = ParentObject ? ParentObject->getComponent<Rigidbody>() : nullptr;
  if (!body)
    if (auto* own = gameObject().getComponent<Collider>()) body = own->attachedRigidbody();
  if (body) body->setKinematic(true);
  if (!removing_) {
    removing_ = true;
    destroy(this, 5.0f);
  }
}
void noiceObjectFalls::reflect(Fields<noiceObjectFalls>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &noiceObjectFalls::ObjectLjud);
}
VETLA_REGISTER(noiceObjectFalls);

// ---- HandObjectFalls ----
void HandObjectFalls::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag(tags::golv))
    startSequence(noise(ObjectLjud));
  else if (o.compareTag(tags::Player))
    ignorePlayer(other);
  else if (o.compareTag(tags::resetfloor))
    moveToResetPoint();
}
void HandObjectFalls::reflect(Fields<HandObjectFalls>& f) {
  reflectBase(f);
  f.field("ObjectLjud", &HandObjectFalls::ObjectLjud);
}
VETLA_REGISTER(HandObjectFalls);

}  // namespace vetla
