#include "hiding/CanJumpIn.h"

#include "interaction/openDoors.h"
#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

namespace {
void offer(const Ref<GameObject>& player, bool on) {
  if (GameObject* p = player.get())
    // The door controller may sit on the body or on its door ray below it.
    if (auto* doors = p->getComponentInChildren<openDoors>(true)) doors->canJumpIn = on;
}
}  // namespace

void CanJumpIn::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::Player)) offer(player, true);
}
void CanJumpIn::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag(tags::Player)) offer(player, false);
}

void CanJumpIn::reflect(Fields<CanJumpIn>& f) { f.field("player", &CanJumpIn::player); }

VETLA_REGISTER(CanJumpIn);

}  // namespace vetla
