/*
 * Shows or hides hitDoorButton each frame by the tag of the first thing a ray from yellowRay1
 * meets within 4 units.
 */
#include "interaction/SeeDooropener.h"

#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

void SeeDooropener::update() {
  if (!yellowRay1 || !hitDoorButton) return;
  const Transform& t = yellowRay1->transform();
  RaycastHit hit;
  // Nothing in range hides the button, so it cannot linger after the player looks away.
  if (!Physics::raycast(t.position(), t.forward(), hit, 4.0f) || !hit.gameObject()) {
    hitDoorButton->setActive(false);
    return;
  }
  const GameObject& seen = *hit.gameObject();
  // An object with neither tag leaves the button as it was.
  if (seen.compareTag(tags::dooropener))
    hitDoorButton->setActive(true);
  else if (seen.compareTag(tags::Untagged))
    hitDoorButton->setActive(false);
}

void SeeDooropener::reflect(Fields<SeeDooropener>& f) {
  f.field("yellowRay1", &SeeDooropener::yellowRay1);
  f.field("hitDoorButton", &SeeDooropener::hitDoorButton);
}

VETLA_REGISTER(SeeDooropener);

}  // namespace vetla
