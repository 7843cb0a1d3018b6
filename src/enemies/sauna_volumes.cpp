/*
 * Reports who crosses the sauna's room volume and switches its steam. The player's crossings set
 * and clear his hidden state with her, and her own crossings tell her that she has entered or
 * left. The steam volumes do not track anyone inside: each sets a fixed state on entry, so the
 * last one crossed decides.
 */
#include "enemies/sauna_volumes.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"

namespace vetla {

void BastuTrigger::onTriggerEnter(Collider& other) {
  EnemyAIVetla* v = vetla ? vetla->getComponent<EnemyAIVetla>() : nullptr;
  // A room with no reference, or one whose object lacks EnemyAIVetla, ignores both bodies.
  if (!v) return;
  if (other.gameObject().compareTag("Player")) v->playerInHidingVolume(true);
  if (other.gameObject().compareTag("vetla")) v->enteredSauna();
}

void BastuTrigger::onTriggerExit(Collider& other) {
  EnemyAIVetla* v = vetla ? vetla->getComponent<EnemyAIVetla>() : nullptr;
  if (!v) return;
  if (other.gameObject().compareTag("Player")) v->playerInHidingVolume(false);
  if (other.gameObject().compareTag("vetla")) v->leftSauna();
}

void BastuTrigger::reflect(Fields<BastuTrigger>& f) { f.field("vetla", &BastuTrigger::vetla); }

void TriggerBastuOn::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player") && bastuSteam) bastuSteam->setActive(true);
}

void TriggerBastuOn::reflect(Fields<TriggerBastuOn>& f) {
  f.field("bastuSteam", &TriggerBastuOn::bastuSteam);
}

void TriggerBastuOff::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player") && bastuSteam) bastuSteam->setActive(false);
}

void TriggerBastuOff::reflect(Fields<TriggerBastuOff>& f) {
  f.field("bastuSteam", &TriggerBastuOff::bastuSteam);
}

VETLA_REGISTER(BastuTrigger);
VETLA_REGISTER(TriggerBastuOn);
VETLA_REGISTER(TriggerBastuOff);

}  // namespace vetla
