/*
 * Follows the door's own animation: update polls which clip is playing and, when a swing begins,
 * flips DoorOpen, plays the sound and starts a sequence that settles tags and bolts a second
 * later. bodyAtDoor, fed by the child trigger, only starts the opening clip and leaves the rest to
 * that polling. Once both bolt flags are up, update hands the door to doorLoose and the swing
 * logic no longer runs.
 */
#include "mechanisms/prisonDoorOpenClose.h"

#include "enemies/EnemyAIVetla.h"
#include "enemies/prison_camera.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

// A door without an Animation reads as playing nothing, so update treats it as standing still.
bool prisonDoorOpenClose::clipPlaying(const char* clip) const {
  auto* anim = gameObject().getComponent<Animation>();
  return anim && anim->isPlaying(clip);
}

void prisonDoorOpenClose::playSound(const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, transform().position());
}

// A bolt is retagged only while an object of its name is found and its reference is set; each is
// tested alone, so one missing bolt does not hold up the other.
void prisonDoorOpenClose::tagBolts(const char* tag1, const char* tag2) {
  if (find("Sprint1") && sprint1) sprint1->setTag(tag1);
  if (find("Sprint2") && sprint2) sprint2->setTag(tag2);
}

void prisonDoorOpenClose::update() {
  if (sprint1Bort && sprint2Bort) {
    // The bolt flags stay up, so without this latch every frame would start another doorLoose.
    if (!doorFree) {
      doorFree = true;
      startSequence(doorLoose());
    }
    return;
  }
  const bool opening = clipPlaying("prisondoorOpen");
  const bool closing = clipPlaying("prisondoorClose");
  if (!DoorOpen) {
    if (opening) {
      playSound(doorOpen);
      DoorOpen = DoorMoving = true;
      // This also takes away the locked tag, which is how a pending timerDoorclosed learns that
      // the door was opened meanwhile.
      gameObject().setTag(tags::Untagged);
      startSequence(timerDooropen());
    } else if (!closing) {
      // Still while neither swing plays (the close that just began keeps it moving).
      DoorMoving = false;
    }
  }
  // Not an else: a door that has just opened above comes through here in the same frame. With
  // opening true and closing false neither branch is taken, so DoorMoving stays up for the swing.
  if (DoorOpen) {
    if (closing) {
      playSound(doorClose);
      DoorOpen = false;
      DoorMoving = true;
      gameObject().setTag(tags::Untagged);
      startSequence(timerDoorclosed());
    } else if (!opening) {
      DoorMoving = false;
    }
  }
  // The flag outlasts the rattle clip; in this class it is timerDoorclosed that lowers it, after
  // the next close.
  if (!DoorOpen && clipPlaying("prisondoorLocked")) doorLocked = true;
}

Sequence prisonDoorOpenClose::timerDooropen() {
  co_await wait(kSwingSeconds);
  DoorMoving = false;
  tagBolts("Untagged", "Untagged");
  if (find("Sparkle1")) show(sparcle1, false);
  if (find("Sparkle2")) show(sparcle2, false);
}

// Counted from the start of the close: the locked tag, the trigger and the bolt tags come at 1 s,
// the glint at 31 s.
Sequence prisonDoorOpenClose::timerDoorclosed() {
  co_await wait(kSwingSeconds);
  gameObject().setTag(tags::prisondoorlocked);
  show(doorTrigger, true);
  // Locked: now the bolts can be knocked out from inside.
  tagBolts("sprint1", "sprint2");
  doorLocked = DoorMoving = false;
  co_await wait(kSparkleSeconds);
  // An opening during the 30 s wait has untagged the door, and then the glint must not appear.
  if (!gameObject().compareTag(tags::prisondoorlocked)) co_return;
  // The bolts glint, to show the way out to a player who has not found it.
  if (sprint1) show(sparcle1, true);
  if (sprint2) show(sparcle2, true);
}

// Counted from the second bolt: the colliders change at once, the door is let go after 2 s and
// destroyed after 17 s.
Sequence prisonDoorOpenClose::doorLoose() {
  if (galler)
    if (auto* c = galler->getComponent<Collider>()) c->setEnabled(true);
  show(gallerColliders, false);
  show(camSeeTrigger, false);
  co_await wait(kLooseSeconds);
  Rigidbody* body = gameObject().getComponent<Rigidbody>();
  // An existing body is reused and one is added only when the door has none, so the calls below
  // have a body to work on.
  if (!body) body = gameObject().addComponent<Rigidbody>();
  show(doorTrigger, false);
  // The same call is made when she opens the door in bodyAtDoor, so either way out of the cell
  // ends her cage state.
  if (EnemyAIVetla* ai = noise::enemyOf(vetla.get())) ai->playerInCage(false);
  body->setKinematic(false);
  body->wakeUp();
  if (auto* mesh = gameObject().getComponent<MeshCollider>()) mesh->convex = true;
  gameObject().setTag(tags::Untagged);
  if (find("Kameralampa"))
    if (camSound)
      if (auto* lamp = camSound->getComponent<camLampBlink>()) lamp->soundOff = true;
  co_await wait(kGoneSeconds);
  destroy(&gameObject());
}

// Does two separate jobs: it may let her open the door, and it sets whether this body collides
// with the door. The second runs for whatever body enters, after the first.
void prisonDoorOpenClose::bodyAtDoor(Collider& other) {
  GameObject& who = other.gameObject();
  if (who.compareTag(tags::vetla) && !doorFree && !doorOpenAgain) {
    EnemyAIVetla* ai = noise::enemyOf(vetla.get());
    // One of the three flags is enough. If she enters with none of them set, the door stays as it
    // is and her single opening is not used up.
    if (ai && (ai->seePlayer || ai->vetlaIsFollow || ai->vetlaHearObject)) {
      // She opens the cell once; the camera's trap is off for good.
      doorOpenAgain = true;
      if (auto* anim = gameObject().getComponent<Animation>()) anim->play("prisondoorOpen");
      show(doorTrigger, false);
      ai->playerInCage(false);
      show(camSeeTrigger, false);
    }
  }
  // Decided on entry and kept for this pair: a player who enters during a swing goes on passing
  // through until he enters again with the door at rest. Another body entering during a swing
  // leaves its pair as it was.
  if (auto* own = gameObject().getComponent<Collider>()) {
    if (!DoorMoving)
      Physics::ignoreCollision(*own, other, false);
    else if (who.compareTag(tags::Player))
      Physics::ignoreCollision(*own, other, true);  // the swinging door passes through him
  }
}

void prisonDoorTrigger::onTriggerEnter(Collider& other) {
  GameObject* d = door ? door.get() : gameObject().parent();
  if (!d) return;
  if (auto* cell = d->getComponent<prisonDoorOpenClose>()) cell->bodyAtDoor(other);
}

void prisonDoorTrigger::reflect(Fields<prisonDoorTrigger>& f) { f.field("door", &prisonDoorTrigger::door); }

void prisonDoorOpenClose::reflect(Fields<prisonDoorOpenClose>& f) {
  f.field("DoorOpen", &prisonDoorOpenClose::DoorOpen);
  f.field("DoorMoving", &prisonDoorOpenClose::DoorMoving);
  f.field("doorOpen", &prisonDoorOpenClose::doorOpen);
  f.field("doorClose", &prisonDoorOpenClose::doorClose);
  f.field("doorLocked", &prisonDoorOpenClose::doorLocked);
  f.field("sprint1Bort", &prisonDoorOpenClose::sprint1Bort);
  f.field("sprint2Bort", &prisonDoorOpenClose::sprint2Bort);
  f.field("sprint1", &prisonDoorOpenClose::sprint1);
  f.field("sprint2", &prisonDoorOpenClose::sprint2);
  f.field("doorFree", &prisonDoorOpenClose::doorFree);
  f.field("sparcle1", &prisonDoorOpenClose::sparcle1);
  f.field("sparcle2", &prisonDoorOpenClose::sparcle2);
  f.field("galler", &prisonDoorOpenClose::galler);
  f.field("gallerColliders", &prisonDoorOpenClose::gallerColliders);
  f.field("doorTrigger", &prisonDoorOpenClose::doorTrigger);
  f.field("camSeeTrigger", &prisonDoorOpenClose::camSeeTrigger);
  f.field("camSound", &prisonDoorOpenClose::camSound);
  f.field("doorOpenAgain", &prisonDoorOpenClose::doorOpenAgain);
  f.field("vetla", &prisonDoorOpenClose::vetla);
  f.op("timerDooropen", &prisonDoorOpenClose::timerDooropen);
  f.op("timerDoorclosed", &prisonDoorOpenClose::timerDoorclosed);
  f.op("doorLoose", &prisonDoorOpenClose::doorLoose);
}

VETLA_REGISTER(prisonDoorOpenClose);
VETLA_REGISTER(prisonDoorTrigger);
}  // namespace vetla
