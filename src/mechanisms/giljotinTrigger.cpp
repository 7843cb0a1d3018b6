/*
 * Turns the falling blade and the clock's volume into noises that call her. The blade starts
 * cut(), which takes the lever out of use, splits a waiting melon, raises the noise and hands over
 * to giljoTimer() to give the lever its tag back. The clock sets its ringer going and raises a
 * noise through the same helpers.
 */
#include "mechanisms/giljotinTrigger.h"

#include "noise/noise_helpers.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

void giljotinTrigger::playCut() {
  if (ObjectLjud.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(ObjectLjud);
  else
    Audio::playClipAtPoint(ObjectLjud, transform().position());
}

void giljotinTrigger::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::giljotinklinga)) startSequence(cut());
}

Sequence giljotinTrigger::cut() {
  if (spak) spak->setTag(tags::Untagged);  // not to be pulled again yet
  if (meloninPlace) {
    show(melon, false);
    show(deladMelon, true);
    show(keyShow, true);
    // Cleared so that the next cut, with no new melon laid, doesn't bring up the halves and the
    // key again.
    meloninPlace = false;
    playCut();
  }
  noise::Noise n = noise::noiseAt(*this, Vetla.get(), spawnObject, noise::Variant::Stopping);
  noise::Branch branch = noise::Branch::Fresh;
  // The marker's steps; with a live marker replaced, the lever waits for the old one to go.
  SequenceHandle steps = startSequence(noise::makeNoise(*this, n, &branch));
  // The branch is read straight after the start, so makeNoise has to set it before its first wait;
  // until it does, the value stands at Fresh.
  if (branch == noise::Branch::Replaced) co_await waitFor(steps);
  if (branch == noise::Branch::Fresh) playCut();
  startSequence(giljoTimer());
}

// Started last in cut(), so when an old marker is replaced the lever stays untagged for that wait
// and for kRearmSeconds on top.
Sequence giljotinTrigger::giljoTimer() {
  co_await wait(kRearmSeconds);
  if (spak) spak->setTag(tags::giljotinspak);
}

void giljotinTrigger::reflect(Fields<giljotinTrigger>& f) {
  f.field("melon", &giljotinTrigger::melon);
  f.field("deladMelon", &giljotinTrigger::deladMelon);
  f.field("Vetla", &giljotinTrigger::Vetla);
  f.field("spawnObject", &giljotinTrigger::spawnObject);
  f.field("ParentObject", &giljotinTrigger::ParentObject);
  f.field("ObjectLjud", &giljotinTrigger::ObjectLjud);
  f.field("meloninPlace", &giljotinTrigger::meloninPlace);
  f.field("spak", &giljotinTrigger::spak);
  f.field("keyShow", &giljotinTrigger::keyShow);
  f.op("cut", &giljotinTrigger::cut);
  f.op("giljoTimer", &giljotinTrigger::giljoTimer);
}

void klockaTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (ljudHolder)
    if (auto* clock = ljudHolder->getComponent<klockaRinger>()) clock->startKlock = true;
  // The noise is raised on each entry by the player, whether or not a klockaRinger was found to
  // ring.
  noise::Noise n = noise::noiseAt(*this, Vetla.get(), spawnObject, noise::Variant::Stopping);
  n.resetSearchTimer = false;  // the clock calls her without restarting her search clock
  startSequence(noise::makeNoise(*this, n));
}

void klockaTrigger::reflect(Fields<klockaTrigger>& f) {
  f.field("Vetla", &klockaTrigger::Vetla);
  f.field("spawnObject", &klockaTrigger::spawnObject);
  f.field("ljudHolder", &klockaTrigger::ljudHolder);
}

VETLA_REGISTER(giljotinTrigger);
VETLA_REGISTER(klockaTrigger);
}  // namespace vetla
