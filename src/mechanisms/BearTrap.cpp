/*
 * Runs a trap that springs once, either on the player or empty on an item or a shot. Trigger
 * contacts and the beartrapShot flag lead to catchPlayer or springEmpty; both go through snap,
 * which sets beartrapOn, and then callHer, which makes the noise. A countdown in update removes
 * the trap unless it holds the player. The references to the player, the controls and her eyes are
 * refreshed by name every frame, so they still work once those objects are hidden.
 */
#include "mechanisms/BearTrap.h"

#include "enemies/vetla_hits.h"
#include "mechanisms/playerInBeartrap.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/player_crawl.h"

namespace vetla {

namespace {

constexpr std::string_view kItemTags[] = {
    tags::vas,     tags::vas2,      tags::hammer,   tags::hanglockkey, tags::exitkey,      tags::avbitare,
    tags::safekey, tags::weaponkey, tags::armborst, tags::arrow,       tags::screwdriver,  tags::plankawalk,
    tags::battery, tags::kugg1,     tags::kugg2,    tags::melon,       tags::playhousekey, tags::shotgun};

constexpr float kCaughtHeight = 2.31f;
constexpr Vec3 kCaughtHead{0, 0.786f, 0};
constexpr float kTrappedSight = 200;  // squared: she sees a trapped player from far away
constexpr float kAfterItem = 20, kAfterShot = 10;

// A hidden object is not found by name: keep the one found last.
void lookUp(Ref<GameObject>& slot, std::string_view name) {
  if (GameObject* o = find(name)) slot = o;
}

}  // namespace

bool BearTrap::springsOnItem(std::string_view tag) {
  for (std::string_view t : kItemTags)
    if (t == tag) return true;
  return false;
}

void BearTrap::start() {
  if (GameObject* her = find("VetlaParent")) Vetla = her;
  if (GameObject* gc = find("GameController")) gameController = gc;
  timerStart = true;
}

void BearTrap::lookUpNamed() {
  lookUp(joystick, "JoystickParent");
  lookUp(footstepScriptHolder, "Main Camera");
  lookUp(player, "Player");
  lookUp(playerHead, "CameraShakeAnim");
  lookUp(VetlaEye, "VetlaEyes");
  lookUp(crawlButtonParent, "CrouchButtonParent");
  lookUp(crawlButton, "PlayerHukarSigButton");
  lookUp(allBedButtons, "AllBedButtons");
}

void BearTrap::update() {
  lookUpNamed();
  // Holding the player freezes the countdown, so a trap that has caught someone is not removed by
  // it.
  if (timerStart && !playerStuck) {
    timer -= Time::deltaTime();
    if (timer < 0) {
      destroy(&gameObject());
      // Leaves at once so that a shot flagged in the same frame can't spring a trap already being
      // destroyed.
      return;
    }
  }
  if (beartrapShot) {
    // Cleared before the call, so one shot is handled once, even when the trap has already sprung
    // and the call does nothing.
    beartrapShot = false;
    beartrapDestroyed();
  }
}

void BearTrap::onTriggerEnter(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == tags::Player) {
    // The player is caught only after start has set timerStart; items below spring the trap
    // without that condition.
    if (timerStart && !beartrapOn) catchPlayer();
  } else if (springsOnItem(tag)) {
    if (!beartrapOn) springEmpty(kAfterItem);
  }
  // Stands outside the chain above and ignores beartrapOn, so touching the floor only makes a
  // sound and never springs the trap.
  if (tag == tags::golv) playOnce(BeartrapOnFloor);
}

void BearTrap::beartrapDestroyed() {
  if (beartrapOn) return;
  springEmpty(kAfterShot);
}

void BearTrap::snap() {
  // This is the latch that the callers test first; once it is set, later contacts and shots can't
  // spring the trap again.
  beartrapOn = true;
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->setKinematic(true);
  if (auto* anim = gameObject().getComponent<Animation>()) anim->play("Beartrap");
  playOnce(ObjectLjud);
}

void BearTrap::springEmpty(float secondsLeft) {
  // Replaces whatever time was left instead of adding to it: a trap with 3 s to go that an item
  // springs stays for 20 s more.
  timer = secondsLeft;
  snap();
  callHer();
}

void BearTrap::catchPlayer() {
  // Refreshed here too, because the contact may come before this frame's update.
  lookUpNamed();
  playerStuck = true;
  snap();
  if (auto* feet = on<Footsteps>(footstepScriptHolder)) feet->stopwalk();
  if (auto* capsule = on<CharacterController>(player)) capsule->setHeight(kCaughtHeight);
  if (playerHead) playerHead->transform().setLocalPosition(kCaughtHead);
  // The range is squared, so 200 means about 14.1 units. It is left alone while a weapon has her
  // knocked out.
  if (!enemy::knockedOutByWeapon(Vetla.get())) enemy::setSightRange(VetlaEye.get(), kTrappedSight);
  if (auto* crawl = on<playerCrawl>(crawlButton)) crawl->PlayerHukarSig = false;
  if (auto* fps = on<FPSControllerNEW>(player))
    fps->forwardSpeed = fps->backwardSpeed = fps->sidestepSpeed = 0;
  if (joystick) joystick->setActive(false);
  if (crawlButtonParent) crawlButtonParent->setActive(false);
  if (allBedButtons) allBedButtons->setActive(false);
  callHer();
  if (auto* flash = on<playerInBeartrap>(gameController)) flash->playerStuck();
  // The new tag marks a trap that holds the player; one sprung empty keeps its old tag.
  gameObject().setTag(tags::BearTrapActivated);
}

void BearTrap::callHer() {
  // Her search is called off and she comes; the replaced marker goes 0.5 s later, as with every
  // other noise, so a stale one can never swallow the next noise.
  noise::Noise n = noise::noiseAt(*this, Vetla.get(), spawnObject, noise::Variant::Stopping);
  startSequence(noise::makeNoise(*this, n));
}

// Uses the trap's own audio source if it has one, otherwise plays the clip at the trap's position;
// an empty clip is skipped.
void BearTrap::playOnce(const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, transform().position());
}

void BearTrap::reflect(Fields<BearTrap>& f) {
  f.field("beartrapOn", &BearTrap::beartrapOn);
  f.field("beartrapShot", &BearTrap::beartrapShot);
  f.field("Vetla", &BearTrap::Vetla);
  f.field("spawnObject", &BearTrap::spawnObject);
  f.field("joystick", &BearTrap::joystick);
  f.field("ObjectLjud", &BearTrap::ObjectLjud);
  f.field("BeartrapOnFloor", &BearTrap::BeartrapOnFloor);
  f.field("footstepScriptHolder", &BearTrap::footstepScriptHolder);
  f.field("player", &BearTrap::player);
  f.field("playerHead", &BearTrap::playerHead);
  f.field("VetlaEye", &BearTrap::VetlaEye);
  f.field("crawlButtonParent", &BearTrap::crawlButtonParent);
  f.field("crawlButton", &BearTrap::crawlButton);
  f.field("allBedButtons", &BearTrap::allBedButtons);
  f.field("timer", &BearTrap::timer);
  f.field("timerStart", &BearTrap::timerStart);
  f.field("playerStuck", &BearTrap::playerStuck);
  f.field("gameController", &BearTrap::gameController);
  // Leads to the same result as setting beartrapShot, but at once instead of at the next update.
  f.op("beartrapDestroyed", &BearTrap::beartrapDestroyed);
}

VETLA_REGISTER(BearTrap);

}  // namespace vetla
