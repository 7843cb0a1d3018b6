#include "hiding/CanJumpOut.h"

#include "interaction/openDoors.h"
#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

namespace {
void offer(const Ref<GameObject>& player, bool on) {
  if (GameObject* p = player.get())
    // The door controller may sit on the body or on its door ray below it.
    if (auto* doors = p->getComponentInChildren<openDoors>(true)) doors->canJumpOut = on;
}
}  // namespace

void CanJumpOut::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(tags::Player)) offer(player, true);
}
void CanJumpOut::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag(tags::Player)) offer(player, false);
}

void CanJumpOut::reflect(Fields<CanJumpOut>& f) { f.field("player", &CanJumpOut::player); }

VETLA_REGISTER(CanJumpOut);

}  // namespace vetla
