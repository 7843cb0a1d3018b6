/*
 * When the player enters, plays the secret door's opening clip, activates its sound object and
 * then removes the trigger so it fires once.
 */
#include "interaction/openSecretDoorTrigger.h"

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

void openSecretDoorTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  if (door)
    if (auto* a = door->getComponent<Animation>()) a->play("SecretDoorOpen");
  if (doorljud) doorljud->setActive(true);
  // An unwired doorTrigger falls back to this object, so there is still something to remove.
  destroy(doorTrigger ? doorTrigger.get() : &gameObject());
}

void openSecretDoorTrigger::reflect(Fields<openSecretDoorTrigger>& f) {
  f.field("door", &openSecretDoorTrigger::door);
  f.field("doorljud", &openSecretDoorTrigger::doorljud);
  f.field("doorTrigger", &openSecretDoorTrigger::doorTrigger);
}

VETLA_REGISTER(openSecretDoorTrigger);

}  // namespace vetla
