#include "weapons/shootGun.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "enemies/AIfollow.h"
#include "enemies/vetla_hits.h"
#include "interaction/pickUp.h"
#include "mechanisms/BearTrap.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

namespace {
void playClip(const Ref<GameObject>& holder, const char* clip) {
  if (auto* anim = on<Animation>(holder)) anim->play(clip);
}

// His body volume is a trigger that rays pass (as a ray target it would stop her sight too), so
// a shot finds him by its line: through his body sphere before whatever it struck, he is hurt.
void hurtManiacOnLine(Vec3 from, Vec3 dir, float length) {
  GameObject* m = findWithTag(tags::Maniac);
  auto* him = m ? m->getComponent<AIfollow>() : nullptr;
  auto* body = m ? m->getComponent<SphereCollider>() : nullptr;
  if (!him || !body) return;
  const Transform& t = m->transform();
  const Vec3 c = t.transformPoint(body->center);
  const float along = std::clamp(dot(c - from, dir), 0.0f, length);
  if (distance(from + dir * along, c) <= body->radius) him->hurt();
}
}  // namespace

void shootGun::update() {
  const bool fire = shooting;
  shooting = false;
  if (!fire) return;

  playClip(shotgunAnim, "Shoot");
  playClip(playerShootAnim, "shootGun");
  if (shootButton) shootButton->setActive(false);
  if (auto* hand = on<pickUp>(ammoCheckHolder)) hand->oldShotgunLoaded = false;
  if (auto* bank = on<soundEffects>(soundHolder)) bank->GunShoot();

  // Every shot is heard: the copy's hearing volume calls her.
  if (vetlaHearSound && noiceDP)
    instantiate(vetlaHearSound, noiceDP->transform().position(), noiceDP->transform().rotation());

  if (!SeeRay1) return;
  const Transform& t = SeeRay1->transform();
  RaycastHit hit;
  const bool met = Physics::raycast(t.position(), t.forward(), hit, kRange) && hit.gameObject();
  hurtManiacOnLine(t.position(), t.forward(), met ? hit.distance : kRange);
  if (!met) return;
  Rigidbody* body = hit.rigidbody();
  if (!body) return;  // a wall, a floor: the shot ends there
  body->addForceAtPosition(t.forward() * static_cast<float>(power), hit.point);
  GameObject& struck = *hit.gameObject();
  if (struck.compareTag(tags::vetla)) {
    enemy::shotByGun(Vetla.get());
  } else if (struck.compareTag(tags::beartrap)) {
    if (auto* trap = struck.getComponent<BearTrap>()) trap->beartrapShot = true;
  }
}

void shootGun::reflect(Fields<shootGun>& f) {
  f.field("SeeRay1", &shootGun::SeeRay1);
  f.field("Vetla", &shootGun::Vetla);
  f.field("playerShootAnim", &shootGun::playerShootAnim);
  f.field("shooting", &shootGun::shooting);
  f.field("shootButton", &shootGun::shootButton);
  f.field("power", &shootGun::power);
  f.field("ammoCheckHolder", &shootGun::ammoCheckHolder);
  f.field("shotgunAnim", &shootGun::shotgunAnim);
  f.field("soundHolder", &shootGun::soundHolder);
  f.field("vetlaHearSound", &shootGun::vetlaHearSound);
  f.field("noiceDP", &shootGun::noiceDP);
}

VETLA_REGISTER(shootGun);

// A touch that has just begun inside the button's image.
bool beganOn(const GameObject& button) {
  const OverlayImage* img = button.getComponent<OverlayImage>();
  if (!img) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Began && img->hitTest(t.position)) return true;
  }
  return false;
}

void shootGunButton::update() {
  if (!beganOn(gameObject())) return;
  if (auto* gun = on<shootGun>(shootHolder)) gun->shooting = true;
}

void shootGunButton::reflect(Fields<shootGunButton>& f) {
  f.field("shootHolder", &shootGunButton::shootHolder);
}

VETLA_REGISTER(shootGunButton);

}  // namespace vetla
