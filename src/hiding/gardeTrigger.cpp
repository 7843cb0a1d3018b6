/*
 * Tells the enemy when a collider tagged "Player" enters or leaves the volume; if her object is
 * unwired or carries no EnemyAIVetla, setHiding passes over it and the trigger has no effect.
 */
#include "hiding/gardeTrigger.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"

namespace vetla {

namespace {
void setHiding(const Ref<GameObject>& vetla, bool on) {
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->playerInHidingVolume(on);
}
}  // namespace

void gardeTrigger::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, true);
}
void gardeTrigger::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, false);
}

void gardeTrigger::reflect(Fields<gardeTrigger>& f) { f.field("vetla", &gardeTrigger::vetla); }

VETLA_REGISTER(gardeTrigger);

}  // namespace vetla
