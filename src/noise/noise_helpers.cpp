#include "noise/noise_helpers.h"

#include "audio/sound_effects.h"
#include "mechanisms/placePlanka.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

// The fallback plays from a temporary object of its own, so that sound does not depend on `at`
// staying alive. One-shots may overlap, so a quick second call does not cut off the first.
void playOnceAt(GameObject& at, const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = at.getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, at.transform().position());
}

namespace {
// Prefers a body on the object itself, then the one its collider is attached to, which may sit on
// another object. The result can be null, so callers test it before use.
Rigidbody* ownBody(GameObject& o) {
  if (auto* b = o.getComponent<Rigidbody>()) return b;
  if (auto* c = o.getComponent<Collider>()) return c->attachedRigidbody();
  return nullptr;
}
}  // namespace

// ---- teddyFalls ----
void teddyFalls::start() {
  if (GameObject* p = find("ObjectResetPoint")) objectResetPos = p;
  if (GameObject* player = find("Player")) ignore(*player);
}
void teddyFalls::ignore(GameObject& player) {
  auto* cc = player.getComponent<CharacterController>();
  // The solid collider of the teddy's body: a trigger volume is a body of its own to physics.
  Collider* mine = nullptr;
  Rigidbody* body = ownBody(gameObject());
  for (Component* c : (body ? body->gameObject() : gameObject()).components())
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->isTrigger && !mine) mine = col;
  if (cc && mine) Physics::ignoreCollision(*mine, *cc);
}
void teddyFalls::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag(tags::Player)) {
    ignore(o);
  } else if (o.compareTag(tags::resetfloor) && objectResetPos) {
    Rigidbody* body = ownBody(gameObject());
    GameObject& moved = body ? body->gameObject() : gameObject();
    moved.transform().setPosition(objectResetPos->transform().position());
    if (body && !body->isKinematic) body->setVelocity({});
  }
}
void teddyFalls::reflect(Fields<teddyFalls>& f) { f.field("objectResetPos", &teddyFalls::objectResetPos); }
VETLA_REGISTER(teddyFalls);

// ---- handObjectMoves ----
void handObjectMoves::start() {
  // The offset is a world-space difference and is not turned with the target: a target that spins
  // on the spot changes this object's rotation but not its position.
  if (goFollow) offset_ = transform().position() - goFollow->transform().position();
}
void handObjectMoves::update() {
  if (!goFollow) return;
  Transform& t = transform();
  t.setPosition(goFollow->transform().position() + offset_);
  // Covers a fraction of the remaining angle each frame, so the turn slows as it closes in. At
  // speed 3 and a 0.02 s frame the fraction is 0.06.
  t.setRotation(slerp(t.rotation(), goFollow->transform().rotation(), speed * Time::deltaTime()));
}
void handObjectMoves::reflect(Fields<handObjectMoves>& f) {
  f.field("goFollow", &handObjectMoves::goFollow);
  f.field("speed", &handObjectMoves::speed);
}
VETLA_REGISTER(handObjectMoves);

// ---- pushRigidbody ----
void pushRigidbody::onControllerColliderHit(const ControllerHit& hit) {
  Rigidbody* body = hit.collider ? hit.rigidbody() : nullptr;
  if (!body || body->isKinematic) return;
  if (hit.moveDirection.y < -0.3f) return;  // standing on it, not walking into it
  // Sets the velocity instead of adding to it, so repeated hits do not build up speed, and any
  // vertical speed becomes 0. With direction (0.6, 0, 0.8) and power 2 the body moves at (1.2, 0,
  // 1.6).
  body->setVelocity(Vec3{hit.moveDirection.x, 0, hit.moveDirection.z} * pushPower);
}
void pushRigidbody::reflect(Fields<pushRigidbody>& f) { f.field("pushPower", &pushRigidbody::pushPower); }
VETLA_REGISTER(pushRigidbody);

// ---- disableKinematic ----
void disableKinematic::onTriggerEnter(Collider& other) {
  if (done || !other.gameObject().compareTag(tags::Player)) return;
  done = true;
  if (Rigidbody* b = ownBody(gameObject())) b->setKinematic(false);
  playOnceAt(gameObject(), sound);
}
void disableKinematic::reflect(Fields<disableKinematic>& f) {
  f.field("sound", &disableKinematic::sound);
  f.field("done", &disableKinematic::done);
}
VETLA_REGISTER(disableKinematic);

// ---- rivNerTavla ----
void rivNerTavla::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag(tags::Player) && !o.compareTag(tags::arrow)) return;
  if (Rigidbody* b = ownBody(gameObject())) b->setKinematic(false);
}
void rivNerTavla::reflect(Fields<rivNerTavla>&) {}
VETLA_REGISTER(rivNerTavla);

// ---- boxFall ----
void boxFall::onTriggerEnter(Collider& other) {
  if (played || !other.gameObject().compareTag(tags::Terrain)) return;
  played = true;
  playOnceAt(gameObject(), boxLjud);
}
void boxFall::reflect(Fields<boxFall>& f) {
  f.field("boxLjud", &boxFall::boxLjud);
  f.field("played", &boxFall::played);
}
VETLA_REGISTER(boxFall);

// ---- ragdollFallSound ----
void ragdollFallSound::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::golv)) playOnceAt(gameObject(), ObjectLjud);
}
void ragdollFallSound::reflect(Fields<ragdollFallSound>& f) {
  f.field("ObjectLjud", &ragdollFallSound::ObjectLjud);
}
VETLA_REGISTER(ragdollFallSound);

// ---- objectIsMoving ----
void objectIsMoving::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  // Both names must match exactly, so a drawer called "Loda(Clone)" would not take the object.
  // Leaving the drawer's volume does not undo the parenting here.
  if (o.name() == "ByroLoda" || o.name() == "Loda") gameObject().setParent(&o, true);
}
void objectIsMoving::reflect(Fields<objectIsMoving>&) {}
VETLA_REGISTER(objectIsMoving);

// ---- triggerFallFloor ----
void triggerFallFloor::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  for (const Ref<GameObject>& bit : {bit1, bit2, bit3, bit4})
    if (bit)
      if (Rigidbody* b = ownBody(*bit)) b->setKinematic(false);
  if (placePlankTrigger) {
    // The plank's place opens with the hole: a plank laid over a whole floor would make no sense.
    placePlankTrigger->setActive(true);
    if (auto* place = placePlankTrigger->getComponent<placePlanka>()) place->holeOpen = true;
  }
  if (soundHolder)
    if (auto* bank = soundHolder->getComponent<soundEffects>()) bank->playerFallFloor();
  destroy(&gameObject());
}
void triggerFallFloor::reflect(Fields<triggerFallFloor>& f) {
  f.field("bit1", &triggerFallFloor::bit1);
  f.field("bit2", &triggerFallFloor::bit2);
  f.field("bit3", &triggerFallFloor::bit3);
  f.field("bit4", &triggerFallFloor::bit4);
  f.field("placePlankTrigger", &triggerFallFloor::placePlankTrigger);
  f.field("soundHolder", &triggerFallFloor::soundHolder);
}
VETLA_REGISTER(triggerFallFloor);

// ---- klockaRinger ----
void klockaRinger::update() {
  if (!startKlock) return;
  // Cleared before ringing, so each request rings once; several requests made between two updates
  // merge into one ring.
  startKlock = false;
  playOnceAt(gameObject(), klockljud);
  if (auto* anim = gameObject().getComponent<Animation>()) anim->play("Klocka");
}
void klockaRinger::reflect(Fields<klockaRinger>& f) {
  f.field("startKlock", &klockaRinger::startKlock);
  f.field("klockljud", &klockaRinger::klockljud);
}
VETLA_REGISTER(klockaRinger);

// ---- destroyTempNav ----
void destroyTempNav::start() { destroy(&gameObject(), 5.0f); }
void destroyTempNav::reflect(Fields<destroyTempNav>&) {}
VETLA_REGISTER(destroyTempNav);

// ---- enableDisableCarve ----
void enableDisableCarve::update() {
  // Written every frame, so a change to `carving` made elsewhere lasts only until the next update;
  // switch `doorOpenCarve` instead.
  if (auto* obstacle = gameObject().getComponent<NavMeshObstacle>()) obstacle->carving = doorOpenCarve;
}
void enableDisableCarve::reflect(Fields<enableDisableCarve>& f) {
  f.field("doorOpenCarve", &enableDisableCarve::doorOpenCarve);
}
VETLA_REGISTER(enableDisableCarve);

}  // namespace vetla
