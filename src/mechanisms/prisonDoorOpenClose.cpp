/*
 * Publishes the cell door's state, sounds and parts by name, with three operations that end as
 * soon as they run. They are virtual, so a derived door can give them real steps while callers
 * stay the same.
 */
#include "mechanisms/prisonDoorOpenClose.h"

namespace vetla {

// The lone co_return makes this a coroutine, so callers get a Sequence that ends without a wait.
// DoorOpen and DoorMoving are left alone.
Sequence prisonDoorOpenClose::timerDooropen() { co_return; }
Sequence prisonDoorOpenClose::timerDoorclosed() { co_return; }
Sequence prisonDoorOpenClose::doorLoose() { co_return; }

void prisonDoorOpenClose::reflect(Fields<prisonDoorOpenClose>& f) {
  // DoorOpen is the state flag, while doorOpen below is a sound; the names differ only in the case
  // of the first letter.
  f.field("DoorOpen", &prisonDoorOpenClose::DoorOpen);
  f.field("DoorMoving", &prisonDoorOpenClose::DoorMoving);
  f.field("doorOpen", &prisonDoorOpenClose::doorOpen);
  f.field("doorClose", &prisonDoorOpenClose::doorClose);
  f.field("doorLocked", &prisonDoorOpenClose::doorLocked);
  f.field("sprint1Bort", &prisonDoorOpenClose::sprint1Bort);
  f.field("sprint2Bort", &prisonDoorOpenClose::sprint2Bort);
  f.field("sprint1", &prisonDoorOpenClose::sprint1);
  f.field("sprint2", &prisonDoorOpenClose::sprint2);
  f.field("doorFree", &prisonDoorOpenClose::doorFree);
  f.field("sparcle1", &prisonDoorOpenClose::sparcle1);
  f.field("sparcle2", &prisonDoorOpenClose::sparcle2);
  f.field("galler", &prisonDoorOpenClose::galler);
  f.field("gallerColliders", &prisonDoorOpenClose::gallerColliders);
  f.field("doorTrigger", &prisonDoorOpenClose::doorTrigger);
  f.field("camSeeTrigger", &prisonDoorOpenClose::camSeeTrigger);
  f.field("camSound", &prisonDoorOpenClose::camSound);
  f.field("doorOpenAgain", &prisonDoorOpenClose::doorOpenAgain);
  f.field("vetla", &prisonDoorOpenClose::vetla);
  // Called through a pointer to a virtual member, the override of the object's real class runs.
  f.op("timerDooropen", &prisonDoorOpenClose::timerDooropen);
  f.op("timerDoorclosed", &prisonDoorOpenClose::timerDoorclosed);
  f.op("doorLoose", &prisonDoorOpenClose::doorLoose);
}

VETLA_REGISTER(prisonDoorOpenClose);

}  // namespace vetla
