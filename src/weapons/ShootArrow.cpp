/*
 * Turns a fire request into one flying dart. shootArrowButton sets shooting on the crossbow, and
 * ShootArrow holds the request until its aiming ray meets something within kRange. Then it clears
 * the request, shows the crossbow as unloaded, empties the hand's dart flags and launches the
 * prefab at the point met.
 */
#include "weapons/ShootArrow.h"

#include "audio/sound_effects.h"
#include "interaction/pickUp.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "weapons/shootGun.h"

namespace vetla {

namespace {
// The dart leaves from inside the player's reach: it must not strike his own capsule.
void clearOfShooter(GameObject& dart, const GameObject& shooter) {
  CharacterController* capsule = nullptr;
  // Climbs from the crossbow through its parents to the nearest capsule, since the crossbow may
  // hang below the player's body.
  for (const GameObject* p = &shooter; p && !capsule; p = p->parent())
    capsule = p->getComponent<CharacterController>();
  if (!capsule) return;
  if (auto* c = dart.getComponent<Collider>()) Physics::ignoreCollision(*c, *capsule);
}
}  // namespace

void ShootArrow::update() {
  if (!SeeRay) return;
  const Transform& t = SeeRay->transform();
  RaycastHit hit;
  if (!Physics::raycast(t.position(), t.forward(), hit, kRange) || !shooting) return;

  // Cleared before anything else, so one request looses one dart.
  shooting = false;
  show(shootButton, false);
  show(laddad, false);
  show(Oladdad, true);
  show(Arrow, false);
  if (auto* hand = on<pickUp>(arrowCheckHolder)) hand->armborstArrowOK = hand->haveArrow = false;

  if (arrow && bulletSpawn) {
    const Vec3 from = bulletSpawn->transform().position();
    // The aiming ray and the dart start from different objects, so the dart is sent to the point
    // met and not along the ray. If that point lies within 0.0001 of the spawn there is no
    // direction to take, and the ray's forward serves.
    Vec3 dir = hit.point - from;
    dir = dir.sqrLength() > 1e-8f ? dir.normalized() : t.forward();
    const Vec3 velocity = dir * kSpeed;
    if (GameObject* dart = instantiate(arrow, from, bulletSpawn->transform().rotation())) {
      // Replaces the spawn point's rotation, so the dart points along its flight.
      dart->transform().setRotation(Quat::lookRotation(velocity));
      if (auto* body = dart->getComponent<Rigidbody>()) body->setVelocity(velocity);
      clearOfShooter(*dart, gameObject());
    }
  }
  if (auto* bank = on<soundEffects>(soundHolder)) bank->CrossbowShoot();
}

void ShootArrow::onDisable() { shooting = false; }

void ShootArrow::reflect(Fields<ShootArrow>& f) {
  f.field("SeeRay", &ShootArrow::SeeRay);
  f.field("arrow", &ShootArrow::arrow);
  f.field("bulletSpawn", &ShootArrow::bulletSpawn);
  f.field("shooting", &ShootArrow::shooting);
  f.field("shootButton", &ShootArrow::shootButton);
  f.field("arrowCheckHolder", &ShootArrow::arrowCheckHolder);
  f.field("laddad", &ShootArrow::laddad);
  f.field("Oladdad", &ShootArrow::Oladdad);
  f.field("Arrow", &ShootArrow::Arrow);
  f.field("soundHolder", &ShootArrow::soundHolder);
}

VETLA_REGISTER(ShootArrow);

void shootArrowButton::update() {
  // Only a touch that begins in this frame counts; a finger held on the button asks once.
  if (!beganOn(gameObject())) return;
  if (auto* bow = on<ShootArrow>(shootHolder)) bow->shooting = true;
}

void shootArrowButton::reflect(Fields<shootArrowButton>& f) {
  f.field("shootHolder", &shootArrowButton::shootHolder);
}

VETLA_REGISTER(shootArrowButton);

}  // namespace vetla
