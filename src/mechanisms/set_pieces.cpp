/*
 * Independent one-event effects, set off by a body entering a volume, by a call from a clip or by
 * the object's own start. Those that drop something share one path: find the rigid body the object
 * rides with, release it, and destroy it after a delay. Sounds go through the object's own
 * AudioSource if it has one and are otherwise played at its position.
 */
#include "mechanisms/set_pieces.h"

#include "enemies/EnemyAIVetla.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

namespace {
// The body this behaviour's object belongs to: its own, or the one its collider rides with.
Rigidbody* bodyOf(GameObject& g) {
  if (auto* b = g.getComponent<Rigidbody>()) return b;
  if (auto* c = g.getComponent<Collider>()) return c->attachedRigidbody();
  return nullptr;
}
void letFall(Rigidbody* b) {
  if (!b) return;
  // A kinematic body is not moved by gravity or pushes, and a sleeping one may hang where it is
  // until something touches it, so both states are ended.
  b->setKinematic(false);
  b->wakeUp();
}
void playOnce(GameObject& g, const AudioClip& clip, float volume = 1) {
  if (clip.empty()) return;
  if (auto* src = g.getComponent<AudioSource>())
    src->playOneShot(clip, volume);
  else
    Audio::playClipAtPoint(clip, g.transform().position(), volume);
}
}  // namespace

void carbumberTrigger::onTriggerEnter(Collider& other) {
  if (dropped_ || !other.gameObject().compareTag(tags::Player)) return;
  // Latched so that walking through again before the bumper is gone does not start the drop a
  // second time.
  dropped_ = true;
  letFall(bodyOf(gameObject()));
  destroy(&gameObject(), kGoneSeconds);
}

void carbumberTrigger::reflect(Fields<carbumberTrigger>&) {}

void bomDestroyTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::bomdestroyer)) return;
  Rigidbody* body = bodyOf(gameObject());
  // The volume is a child, so the tag and the destroy must go to the body's object; otherwise only
  // the volume would vanish and the bar would stay.
  GameObject& bar = body ? body->gameObject() : gameObject();
  bar.setTag(tags::Untagged);
  letFall(body);
  if (EnemyAIVetla* ai = noise::enemyOf(vetla.get())) ai->saunaBar(false);
  // Nothing here lowers the flag again, so a further hit repeats the other steps without the
  // sound.
  if (!soundPlaying) {
    soundPlaying = true;
    playOnce(gameObject(), taBortPlanka);
  }
  destroy(&bar, kGoneSeconds);
}

void bomDestroyTrigger::reflect(Fields<bomDestroyTrigger>& f) {
  f.field("taBortPlanka", &bomDestroyTrigger::taBortPlanka);
  f.field("soundPlaying", &bomDestroyTrigger::soundPlaying);
  f.field("vetla", &bomDestroyTrigger::vetla);
}

// The start-up sound plays even without an AudioSource, but the loop needs one: runGen then
// returns and the generator falls silent.
Sequence generatorSound::startGen() {
  playOnce(gameObject(), generatorStart);
  co_await wait(kStartSeconds);
  runGen();
}

void generatorSound::runGen() {
  auto* src = gameObject().getComponent<AudioSource>();
  if (!src) return;
  src->clip = generatorRun;
  src->loop = true;
  src->play();
}

void generatorSound::reflect(Fields<generatorSound>& f) {
  f.field("generatorStart", &generatorSound::generatorStart);
  f.field("generatorRun", &generatorSound::generatorRun);
  f.op("startGen", &generatorSound::startGen);
  f.op("runGen", &generatorSound::runGen);
}

void playSkiva::SkivLjud() { playOnce(gameObject(), scarySound, 1.0f); }

void playSkiva::reflect(Fields<playSkiva>& f) {
  f.field("scarySound", &playSkiva::scarySound);
  f.op("SkivLjud", &playSkiva::SkivLjud);
}

void adForceToBody::start() {
  // An object found by name replaces the assigned player; if none is found, the assigned one is
  // kept.
  if (GameObject* p = find("Player")) player = p;
  Rigidbody* body = gameObject().getComponent<Rigidbody>();
  if (!body || !player) return;
  // The offset is not normalised, so distance scales the push: 2 units away gives a force of 1000,
  // 1 unit gives 500.
  body->addForce((transform().position() - player->transform().position()) * kForce);
}

void adForceToBody::reflect(Fields<adForceToBody>& f) { f.field("player", &adForceToBody::player); }

void playClipTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player) || (once && played) || !target) return;
  if (auto* anim = target->getComponent<Animation>()) {
    // Set only once an Animation is found, so a target without one does not use up the single
    // play.
    played = true;
    anim->play(clip);
  }
}

void playClipTrigger::reflect(Fields<playClipTrigger>& f) {
  f.field("target", &playClipTrigger::target);
  f.field("clip", &playClipTrigger::clip);
  f.field("once", &playClipTrigger::once);
  f.field("played", &playClipTrigger::played);
}

VETLA_REGISTER(playClipTrigger);
VETLA_REGISTER(carbumberTrigger);
VETLA_REGISTER(bomDestroyTrigger);
VETLA_REGISTER(generatorSound);
VETLA_REGISTER(playSkiva);
VETLA_REGISTER(adForceToBody);
}  // namespace vetla
