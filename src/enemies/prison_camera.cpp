/*
 * Runs the cell trap from the player's capture to his escape. The camera volume starts one long
 * sequence that tells her he is caged, locks the door, starts the lamp and brings in noise makers
 * over 45 seconds. The lamp is steered through two flags, startBlink and soundOff, the second set
 * by the camera and the door volume alike. At the cell door her first visit quiets the noise,
 * while the player's own crossing marks him escaped and stops her visits from counting.
 */
#include "enemies/prison_camera.h"

#include "enemies/EnemyAIVetla.h"
#include "enemies/vetla_volumes.h"
#include "interaction/pickUp.h"
#include "mechanisms/prisonDoorOpenClose.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vetla {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}

camLampBlink* lampOn(const Ref<GameObject>& holder) {
  GameObject* g = holder.get();
  return g ? g->getComponent<camLampBlink>() : nullptr;
}
}  // namespace

// ---- the camera's view volume ----

void cameraSeeTrigger::onTriggerEnter(Collider& other) {
  // camSee lets the capture run once: after it is set, the player walking in again starts nothing,
  // while her own entry is still reported.
  if (taggedPlayer(other) && !camSee) {
    startSequence(lockPlayerIn());
  } else if (taggedVetla(other)) {
    if (EnemyAIVetla* ai = enemyOn(Vetla)) ai->playerInCage(false);
  }
}

Sequence cameraSeeTrigger::lockPlayerIn() {
  if (EnemyAIVetla* ai = enemyOn(Vetla)) {
    ai->playerInCage(true);
    ai->playerInHidingVolume(true);
  }
  if (GameObject* p = player.get())
    if (auto* hand = p->getComponentInChildren<pickUp>(true)) hand->playerInPrison = true;
  show(doorTrigger, true);
  // camActivated and doorClosed each guard their own step, so an object set up with either already
  // true skips that step and runs the rest.
  if (!camActivated) {
    camActivated = true;
    if (camLampBlink* lamp = lampOn(cameraAlarm)) lamp->startBlink = true;
  }
  if (!doorClosed) {
    doorClosed = true;
    if (GameObject* door = prisonDoor.get()) {
      if (auto* anim = door->getComponent<Animation>()) anim->play("prisondoorClose");
      if (auto* cell = door->getComponent<prisonDoorOpenClose>()) cell->doorLocked = true;
    }
  }
  // Planks left lying over the attic crossing vanish: the way out must be earned again.
  if (find("PlankaVind")) show(planka1, false);
  if (find("PlankaVind2")) show(planka2, false);
  if (find("PlankaVind3")) show(planka3, false);
  // Set before the first wait, so the player stepping out and in again during the 45 seconds
  // cannot start a second sequence.
  camSee = true;
  show(noiceObject1, true);
  // Counted from the capture, the four noise makers appear at 0, 15, 30 and 45 seconds, and the
  // lamp is told to stop with the last one.
  co_await wait(15.0f);
  show(noiceObject2, true);
  co_await wait(15.0f);
  show(noiceObject3, true);
  co_await wait(15.0f);
  show(noiceObject4, true);
  if (camLampBlink* lamp = lampOn(cameraAlarm)) lamp->soundOff = true;
}

void cameraSeeTrigger::reflect(Fields<cameraSeeTrigger>& f) {
  f.field("noiceObject1", &cameraSeeTrigger::noiceObject1);
  f.field("noiceObject2", &cameraSeeTrigger::noiceObject2);
  f.field("noiceObject3", &cameraSeeTrigger::noiceObject3);
  f.field("noiceObject4", &cameraSeeTrigger::noiceObject4);
  f.field("camSee", &cameraSeeTrigger::camSee);
  f.field("camActivated", &cameraSeeTrigger::camActivated);
  f.field("doorClosed", &cameraSeeTrigger::doorClosed);
  f.field("Vetla", &cameraSeeTrigger::Vetla);
  f.field("player", &cameraSeeTrigger::player);
  f.field("doorTrigger", &cameraSeeTrigger::doorTrigger);
  f.field("planka1", &cameraSeeTrigger::planka1);
  f.field("planka2", &cameraSeeTrigger::planka2);
  f.field("planka3", &cameraSeeTrigger::planka3);
  f.field("cameraAlarm", &cameraSeeTrigger::cameraAlarm);
  f.field("galler", &cameraSeeTrigger::galler);
  f.field("gallerColliders", &cameraSeeTrigger::gallerColliders);
  f.field("prisonDoor", &cameraSeeTrigger::prisonDoor);
  f.op("lockPlayerIn", &cameraSeeTrigger::lockPlayerIn);
}

// ---- the lamp ----

void camLampBlink::update() {
  if (!startBlink) return;
  // Cleared first, so one request starts one blink() instead of a new one on every update during
  // its waits.
  startBlink = false;
  startSequence(blink());
}

Sequence camLampBlink::blink() {
  auto* look = gameObject().getComponentInChildren<MeshRenderer>(true);
  if (look) look->texture = grey;
  // Leaving here without raising startBlink is what ends the loop. If soundOff is set during the
  // grey half second, the lamp still turns red once, without a beep, and stops at grey on the next
  // round.
  if (soundOff) co_return;  // rests on grey
  co_await wait(0.5f);
  if (look) look->texture = red;
  if (!soundOff && !pipljud.empty())
    if (auto* src = gameObject().getComponent<AudioSource>()) src->playOneShot(pipljud);
  co_await wait(0.5f);
  startBlink = true;  // the next frame blinks again
}

void camLampBlink::reflect(Fields<camLampBlink>& f) {
  f.field("startBlink", &camLampBlink::startBlink);
  f.field("soundOff", &camLampBlink::soundOff);
  f.field("red", &camLampBlink::red);
  f.field("grey", &camLampBlink::grey);
  f.field("pipljud", &camLampBlink::pipljud);
}

// ---- the cell door volume ----

// Her root's own body volume stands for her: her hit volumes enter one by one and must not
// count as visits of their own.
bool vetlaClosePrisondoor::isHer(Collider& other) const {
  if (!taggedVetla(other)) return false;
  GameObject* root = vetla.get();
  return !root || &other.gameObject() == root;
}

void vetlaClosePrisondoor::onTriggerEnter(Collider& other) {
  if (taggedPlayer(other)) {
    if (EnemyAIVetla* ai = enemyOn(vetla)) {
      ai->playerInCage(false);
      ai->playerInHidingVolume(false);
    }
    playerEscaped = true;
    return;
  }
  if (!isHer(other)) return;
  EnemyAIVetla* ai = enemyOn(vetla);
  // playerEscaped is set by the player's crossing above, so her later entries no longer count as
  // visits; nor does one made while she sees him.
  if (playerEscaped || !ai || ai->seePlayer) return;
  // firstTime is false until her first visit has counted, so she is told true then and false on
  // later visits; only the first goes on to hide the noise makers and stop the lamp.
  ai->reachedCageDoor(!firstTime);
  if (firstTime) return;
  firstTime = true;
  show(noiceObjects, false);
  if (camLampBlink* lamp = lampOn(camSound)) lamp->soundOff = true;
}

void vetlaClosePrisondoor::onTriggerStay(Collider& other) {
  if (!isHer(other)) return;
  if (EnemyAIVetla* ai = enemyOn(vetla); ai && ai->seePlayer) doorClosed = false;
}

void vetlaClosePrisondoor::reflect(Fields<vetlaClosePrisondoor>& f) {
  f.field("prisonDoor", &vetlaClosePrisondoor::prisonDoor);
  f.field("vetla", &vetlaClosePrisondoor::vetla);
  f.field("vetlaEyes", &vetlaClosePrisondoor::vetlaEyes);
  f.field("noiceObjects", &vetlaClosePrisondoor::noiceObjects);
  f.field("planka1", &vetlaClosePrisondoor::planka1);
  f.field("planka2", &vetlaClosePrisondoor::planka2);
  f.field("planka3", &vetlaClosePrisondoor::planka3);
  f.field("camSound", &vetlaClosePrisondoor::camSound);
  f.field("doorClosed", &vetlaClosePrisondoor::doorClosed);
  f.field("firstTime", &vetlaClosePrisondoor::firstTime);
  f.field("playerEscaped", &vetlaClosePrisondoor::playerEscaped);
}

VETLA_REGISTER(cameraSeeTrigger);
VETLA_REGISTER(camLampBlink);
VETLA_REGISTER(vetlaClosePrisondoor);

}  // namespace vetla
