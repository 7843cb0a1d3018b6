/*
 * Passes the player's entry to and exit from a trigger volume on to the enemy's AI as true and
 * false.
 */
#include "interaction/closePrisonDoorSimple.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"

namespace vetla {

namespace {
void setHiding(const Ref<GameObject>& vetla, bool on) {
  // With vetla unset or lacking the component, nothing happens, so both trigger handlers can call
  // this unchecked.
  if (auto* ai = vetla ? vetla->getComponent<EnemyAIVetla>() : nullptr) ai->playerInHidingVolume(on);
}
}  // namespace

void closePrisonDoorSimple::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, true);
}

void closePrisonDoorSimple::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, false);
}

void closePrisonDoorSimple::reflect(Fields<closePrisonDoorSimple>& f) {
  f.field("vetla", &closePrisonDoorSimple::vetla);
}

VETLA_REGISTER(closePrisonDoorSimple);

}  // namespace vetla
