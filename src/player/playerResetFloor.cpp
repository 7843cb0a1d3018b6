#include "player/playerResetFloor.h"

#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

namespace {
bool isResetFloor(const GameObject& o) { return o.compareTag(tags::resetfloor) || o.name() == "resetfloor"; }
}  // namespace

void playerResetFloor::onTriggerEnter(Collider& other) {
  if (isResetFloor(other.gameObject())) pending_ = true;
}

void playerResetFloor::onControllerColliderHit(const ControllerHit& hit) {
  if (hit.collider && isResetFloor(hit.gameObject())) pending_ = true;
}

void playerResetFloor::fixedUpdate() {
  if (pending_) resetPlayer();
}

void playerResetFloor::update() {
  if (pending_) resetPlayer();
}

void playerResetFloor::resetPlayer() {
  pending_ = false;
  GameObject* body = player ? player.get() : &gameObject();
  if (!playerResetPos) return;
  // The point is where the feet go: a capsule put there by its centre would stand half in the
  // ground and drop through it onto the reset floor again.
  Vec3 to = playerResetPos->transform().position();
  if (auto* capsule = body->getComponent<CharacterController>())
    to.y += capsule->height * 0.5f - capsule->center.y + capsule->skinWidth;
  body->transform().setPosition(to);
}

void playerResetFloor::reflect(Fields<playerResetFloor>& f) {
  f.field("player", &playerResetFloor::player);
  f.field("playerResetPos", &playerResetFloor::playerResetPos);
  f.op("resetPlayer", &playerResetFloor::resetPlayer);
}

VETLA_REGISTER(playerResetFloor);

}  // namespace vetla
