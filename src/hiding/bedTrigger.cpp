#include "hiding/bedTrigger.h"

#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

void bedTrigger::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::Player))
    if (GameObject* b = button.get()) b->setActive(true);
}

// Hiding takes the body out of physics without a leave, so the button stays while he hides.
void bedTrigger::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag(tags::Player))
    if (GameObject* b = button.get()) b->setActive(false);
}

void bedTrigger::reflect(Fields<bedTrigger>& f) { f.field("button", &bedTrigger::button); }

VETLA_REGISTER(bedTrigger);

}  // namespace vetla
