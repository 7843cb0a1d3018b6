/*
 * Counts down by frame time once its flag is set, then destroys its own object.
 */
#include "interaction/destroyCarDoor.h"

#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

void destroyCarDoor::update() {
  if (!destroyBrokenCardorr) return;
  // Clearing the flag midway pauses the count; it does not restart it.
  brokenCardoorTimer -= Time::deltaTime();
  if (brokenCardoorTimer <= 0) destroy(&gameObject());
}

void destroyCarDoor::reflect(Fields<destroyCarDoor>& f) {
  f.field("brokenCardoorTimer", &destroyCarDoor::brokenCardoorTimer);
  f.field("destroyBrokenCardorr", &destroyCarDoor::destroyBrokenCardorr);
}

VETLA_REGISTER(destroyCarDoor);

}  // namespace vetla
