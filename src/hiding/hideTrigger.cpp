/*
 * Reports the player's coming and going through playerInCrawlHole, a different call from the
 * wardrobe volume's playerInHidingVolume, though the trigger logic is the same; an unwired enemy
 * or one without the AI is skipped.
 */
#include "hiding/hideTrigger.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"

namespace vetla {

namespace {
void setHiding(const Ref<GameObject>& vetla, bool on) {
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->playerInCrawlHole(on);
}
}  // namespace

void hideTrigger::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, true);
}
void hideTrigger::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) setHiding(vetla, false);
}

void hideTrigger::reflect(Fields<hideTrigger>& f) {
  f.field("vetla", &hideTrigger::vetla);
  f.field("vetlaEye", &hideTrigger::vetlaEye);
}

VETLA_REGISTER(hideTrigger);

}  // namespace vetla
