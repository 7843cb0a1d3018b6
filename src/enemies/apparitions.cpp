/*
 * Runs the small set pieces that volumes, flags and timers set off. A volume's onTriggerEnter
 * checks the tag of what came in, then shows, hides, moves or destroys the objects its Ref fields
 * point to. Longer scares go on as Sequences that change flags, pictures or visibility between
 * waits, while update() does the gradual turning and fading or watches for a flag. Where a
 * sequence can be begun again, its handle is kept so the earlier run is stopped first.
 */
#include "enemies/apparitions.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "enemies/AIfollow.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

namespace {
bool isPlayer(const Collider& c) { return c.gameObject().compareTag(tags::Player); }
}  // namespace

// ---- bats ----

void batsTrigger::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  // With him hidden the bats still fly, but nobody is alerted.
  if (GameObject* m = NOS.get(); m && m->activeInHierarchy())
    if (auto* him = m->getComponent<AIfollow>()) him->alertedByBats();
  show(bats, true);
  show(nextTrigger, true);
  // Comes last, after the next volume has been shown. The object is kept, so showing it again
  // would arm it once more.
  gameObject().setActive(false);
}

void batsTrigger::reflect(Fields<batsTrigger>& f) {
  f.field("NOS", &batsTrigger::NOS);
  f.field("bats", &batsTrigger::bats);
  f.field("nextTrigger", &batsTrigger::nextTrigger);
}

void TriggerBats::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::floor)) return;
  show(bats, true);
  // Without a holder nothing is removed, and the next thing tagged floor sets the bats off again.
  if (GameObject* h = triggerHolder.get()) destroy(h);
}

void TriggerBats::reflect(Fields<TriggerBats>& f) {
  f.field("bats", &TriggerBats::bats);
  f.field("triggerHolder", &TriggerBats::triggerHolder);
}

void destroyBats::update() {
  GameObject* b = bats.get();
  // The clock runs only while the bats' own object is switched on, so time spent hidden does not
  // count.
  if (!b || !b->activeSelf()) return;
  timer -= Time::deltaTime();
  if (timer < 0) {
    b->setActive(false);
    // Refilled with a fixed 2 s, so a different starting value of `timer` holds for the first
    // showing only.
    timer = 2.0f;
  }
}

void destroyBats::reflect(Fields<destroyBats>& f) {
  f.field("bats", &destroyBats::bats);
  f.field("timer", &destroyBats::timer);
}

// ---- teleports ----

void TeleportMonster::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || !teleportPoint) return;
  GameObject* m = monster.get();
  if (!m || !m->activeInHierarchy()) return;
  // This volume makes no sight check of its own, unlike MomTeleport; it hands over the point and
  // nothing more.
  if (auto* him = m->getComponent<AIfollow>()) him->teleportTo(teleportPoint->transform().position());
}

void TeleportMonster::reflect(Fields<TeleportMonster>& f) {
  f.field("monster", &TeleportMonster::monster);
  f.field("teleportPoint", &TeleportMonster::teleportPoint);
}

void MomTeleport::onTriggerEnter(Collider& other) {
  if (!isPlayer(other) || !teleportPoint) return;
  GameObject* m = mom.get();
  if (!m || !m->activeInHierarchy()) return;
  // While she sees the player the entry does nothing, but the volume stays and can move her on a
  // later one.
  if (auto* her = m->getComponent<EnemyAIVetla>(); her && her->seePlayer) return;
  // Her position is set while she is switched off; switching her on again must follow, or she
  // would stay gone.
  m->setActive(false);
  m->transform().setPosition(teleportPoint->transform().position());
  m->setActive(true);
}

void MomTeleport::reflect(Fields<MomTeleport>& f) {
  f.field("mom", &MomTeleport::mom);
  f.field("teleportPoint", &MomTeleport::teleportPoint);
}

void teleportAwayTrigger::onTriggerEnter(Collider& other) {
  // The tag is tested on whoever enters, but the one moved is the object in `NOS`.
  if (!other.gameObject().compareTag(tags::Maniac) || !teleportPointNOS) return;
  if (auto* him = on<AIfollow>(NOS)) him->teleportTo(teleportPointNOS->transform().position(), true);
}

void teleportAwayTrigger::reflect(Fields<teleportAwayTrigger>& f) {
  f.field("NOS", &teleportAwayTrigger::NOS);
  f.field("teleportPointNOS", &teleportAwayTrigger::teleportPointNOS);
}

// ---- the mannequin ----

void manikinMove::start() {
  // If no such object is found, a `player` set beforehand is kept.
  if (GameObject* p = find("Player")) player = p;
}

void manikinMove::onTriggerEnter(Collider& other) {
  // soundPlayed is not cleared afterwards, so it also bars a second start in the 5 s between the
  // end of the turning and the volume's removal.
  if (!isPlayer(other) || turning || soundPlayed) return;
  turning = true;
  soundPlayed = true;
  if (auto* bank = on<soundEffects>(soundEffectsHolder)) bank->manakinLook();
  startSequence(timer());
}

void manikinMove::update() {
  if (!turning || !manikin || !player) return;
  Transform& t = manikin->transform();
  Vec3 to = player->transform().position() - t.position();
  // Dropping the height difference keeps the mannequin upright, whether the player stands,
  // crouches or is on a stair.
  to.y = 0;
  // With the player straight above or below there is no direction to face. The limit is squared:
  // 1e-6 means closer than 0.001 units.
  if (to.sqrLength() < 1e-6f) return;
  // Each frame covers a share of the angle that is left, so the turn begins quickly and eases out.
  // With damping 2 at 60 frames a second the share is 2/60, about 3 percent.
  t.setRotation(slerp(t.rotation(), Quat::lookRotation(to), damping * Time::deltaTime()));
}

Sequence manikinMove::timer() {
  co_await wait(30.0f);
  turning = false;
  co_await wait(5.0f);
  // The scare is over for the game. The mannequin itself stays: it is one of the house's loose
  // objects that the morning puts back.
  destroy(&gameObject());
}

void manikinMove::reflect(Fields<manikinMove>& f) {
  f.field("manikin", &manikinMove::manikin);
  f.field("player", &manikinMove::player);
  f.field("soundEffectsHolder", &manikinMove::soundEffectsHolder);
  f.field("damping", &manikinMove::damping);
  f.field("turning", &manikinMove::turning);
  f.field("soundPlayed", &manikinMove::soundPlayed);
  f.op("timer", &manikinMove::timer);
}

// ---- the ghost girl ----

void lumiraAppear::appear() {
  if (!gameObject().activeSelf())
    gameObject().setActive(true);  // being shown begins her appearance
  else
    begin();
}

void lumiraAppear::onEnable() { begin(); }

void lumiraAppear::begin() {
  // A run still going would keep flipping fadeIn alongside the new one and hide her too early.
  run_.stop();
  for (MeshRenderer* r : {lumiraMat1.get(), lumiraMat2.get()})
    if (r) r->color.a = 0;
  run_ = startSequence(appearance());
}

// Sets only the direction; update() moves the alpha. Four flips bring fadeIn back to true for the
// closing 4 s, and she is hidden about 21 s after the start.
Sequence lumiraAppear::appearance() {
  const float waits[] = {4.0f, 5.0f, 5.0f, 3.0f};
  fadeIn = true;
  for (float w : waits) {
    co_await wait(w);
    fadeIn = !fadeIn;
  }
  co_await wait(4.0f);
  fadeIn = false;
  gameObject().setActive(false);  // gone; the set piece can call her again
}

void lumiraAppear::update() {
  // The step is per frame, not per second: from 0 to a maxAlpha of 0.6 takes 60 frames, and the
  // clamp holds her there until the direction flips.
  const float step = fadeIn ? 0.01f : -0.01f;
  for (MeshRenderer* r : {lumiraMat1.get(), lumiraMat2.get()})
    if (r) r->color.a = std::clamp(r->color.a + step, 0.0f, maxAlpha);
}

void lumiraAppear::reflect(Fields<lumiraAppear>& f) {
  f.field("lumiraMat1", &lumiraAppear::lumiraMat1);
  f.field("lumiraMat2", &lumiraAppear::lumiraMat2);
  f.field("fadeIn", &lumiraAppear::fadeIn);
  f.field("maxAlpha", &lumiraAppear::maxAlpha);
  f.op("appear", &lumiraAppear::appear);
}

void deactivateLumira::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  show(lumira, false);
  destroy(&gameObject());
}

void deactivateLumira::reflect(Fields<deactivateLumira>& f) { f.field("lumira", &deactivateLumira::lumira); }

// ---- the floating head ----

void startMomHead::start() { startSequence(showHead()); }

Sequence startMomHead::showHead() {
  co_await wait(delay);
  show(head, true);
}

void startMomHead::reflect(Fields<startMomHead>& f) {
  f.field("head", &startMomHead::head);
  f.field("delay", &startMomHead::delay);
  f.op("showHead", &startMomHead::showHead);
}

void selfDestructMomFly::start() { destroy(head ? head.get() : &gameObject(), 1.0f); }

void selfDestructMomFly::reflect(Fields<selfDestructMomFly>& f) {
  f.field("head", &selfDestructMomFly::head);
}

void movHead::start() {
  if (!picture) picture = gameObject().getComponent<OverlayImage>();
  run_ = startSequence(look());
}

void movHead::update() {
  if (!headMove) return;
  // Cleared at once, so one request gives one restart. The old run has to stop, or both would
  // write the texture in turn.
  headMove = false;
  run_.stop();
  run_ = startSequence(look());
}

Sequence movHead::look() {
  // These are pointers to the fields, so each name is read when its turn comes and a change made
  // during a wait still counts.
  for (const std::string* tex : {&head, &headL, &headR}) {
    if (OverlayImage* p = picture.get()) p->texture = *tex;
    co_await wait(10.0f);
  }
  if (OverlayImage* p = picture.get()) p->texture = head;
}

void movHead::reflect(Fields<movHead>& f) {
  f.field("picture", &movHead::picture);
  f.field("head", &movHead::head);
  f.field("headL", &movHead::headL);
  f.field("headR", &movHead::headR);
  f.field("headMove", &movHead::headMove);
  f.op("look", &movHead::look);
}

void MomHead::update() {
  if (!faceReady || faceNot) return;
  // Set before the sequence starts, so a faceReady that stays true does not begin another scare on
  // the next frame.
  faceNot = true;
  show(momFaceScare, true);
  startSequence(faceScare());
}

Sequence MomHead::faceScare() {
  // The face rushes up to the view in ten steps of 0.1 s, holds a moment and is gone.
  GameObject* face = momFaceScare.get();
  OverlayImage* img = face ? face->getComponent<OverlayImage>() : nullptr;
  for (int i = 1; i <= 10; ++i) {
    // Alpha climbs from 0.05 to 0.5, so the face stays half transparent at most, while its scale
    // grows from 0.55 to 1.
    if (img) img->color.a = 0.05f * static_cast<float>(i);
    if (face) face->transform().setLocalScale(Vec3::one() * (0.5f + 0.05f * static_cast<float>(i)));
    co_await wait(0.1f);
  }
  co_await wait(0.1f);
  show(momFaceScare, false);
}

void MomHead::reflect(Fields<MomHead>& f) {
  f.field("faceReady", &MomHead::faceReady);
  f.field("faceNot", &MomHead::faceNot);
  f.field("momFaceScare", &MomHead::momFaceScare);
  f.op("faceScare", &MomHead::faceScare);
}

VETLA_REGISTER(batsTrigger);
VETLA_REGISTER(TriggerBats);
VETLA_REGISTER(destroyBats);
VETLA_REGISTER(TeleportMonster);
VETLA_REGISTER(MomTeleport);
VETLA_REGISTER(teleportAwayTrigger);
VETLA_REGISTER(manikinMove);
VETLA_REGISTER(lumiraAppear);
VETLA_REGISTER(deactivateLumira);
VETLA_REGISTER(startMomHead);
VETLA_REGISTER(selfDestructMomFly);
VETLA_REGISTER(movHead);
VETLA_REGISTER(MomHead);

}  // namespace vetla
