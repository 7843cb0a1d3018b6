/*
 * Reacts to the player's first entry into a volume by playing the bolt's clip and sound and
 * switching off collisions between the player and the bolt's solid colliders.
 */
#include "interaction/moveTunnellock.h"

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

void moveTunnellock::onTriggerEnter(Collider& other) {
  if (LockMoved || !other.gameObject().compareTag(tags::Player)) return;
  // Set before the work, so a second entry neither replays the clip nor sounds again.
  LockMoved = true;
  if (auto* a = gameObject().getComponent<Animation>()) a->play("TunnelLock");
  if (!ObjectLjud.empty())
    if (auto* src = gameObject().getComponent<AudioSource>()) src->playOneShot(ObjectLjud);
  // Its solid collider, not the volume that noticed him.
  for (Component* c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->isTrigger) Physics::ignoreCollision(*col, other);
}

void moveTunnellock::reflect(Fields<moveTunnellock>& f) {
  f.field("LockMoved", &moveTunnellock::LockMoved);
  f.field("ObjectLjud", &moveTunnellock::ObjectLjud);
}

VETLA_REGISTER(moveTunnellock);

}  // namespace vetla
