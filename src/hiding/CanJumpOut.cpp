#include "hiding/CanJumpOut.h"

#include "interaction/openDoors.h"
#include "platform/physics.h"

namespace vetla {

namespace {
void offer(const Ref<GameObject>& player, bool on) {
  if (GameObject* p = player.get())
    if (auto* doors = p->getComponent<openDoors>()) doors->canJumpOut = on;
}
}  // namespace

void CanJumpOut::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) offer(player, true);
}
void CanJumpOut::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) offer(player, false);
}

void CanJumpOut::reflect(Fields<CanJumpOut>& f) { f.field("player", &CanJumpOut::player); }

VETLA_REGISTER(CanJumpOut);

}  // namespace vetla
