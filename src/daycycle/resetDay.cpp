/*
 * Closes the house's doors and drawers from one table that pairs a member with its name and its
 * clip. resetDays walks the table to play the clips, and reflect walks it to register the members.
 * A new door therefore needs a member and one row here to be both registered and closed.
 */
#include "daycycle/resetDay.h"

#include "platform/animation.h"

namespace vetla {

// Takes the registered name from the member itself, so renaming a member also renames its field.
#define VETLA_CLOSE(f, clip) \
  { &resetDay::f, #f, clip }
const resetDay::Closing resetDay::kClosing[] = {
    VETLA_CLOSE(door1, "InnerdoorClose"),
    VETLA_CLOSE(door2, "InnerdoorClose"),
    VETLA_CLOSE(door3, "InnerdoorClose"),
    VETLA_CLOSE(door4, "InnerdoorClose"),
    VETLA_CLOSE(door5, "SmallDoorClose"),
    VETLA_CLOSE(door6, "SmallDoorClose"),
    VETLA_CLOSE(door10, "SmallDoorClose"),
    VETLA_CLOSE(door7, "Garde1Close"),
    VETLA_CLOSE(door8, "Garde1Close"),
    VETLA_CLOSE(door9, "Garde1Close"),
    VETLA_CLOSE(loda1, "Loda1Close"),
    VETLA_CLOSE(loda2, "Loda1Close"),
    VETLA_CLOSE(loda11, "Loda1Close"),
    VETLA_CLOSE(loda12, "Loda1Close"),
    VETLA_CLOSE(loda3, "Loda2Close"),
    VETLA_CLOSE(loda4, "Loda2Close"),
    VETLA_CLOSE(loda5, "Loda2Close"),
    VETLA_CLOSE(loda6, "Loda2Close"),
    VETLA_CLOSE(loda7, "Loda2Close"),
    VETLA_CLOSE(loda8, "Loda2Close"),
    VETLA_CLOSE(loda9, "Loda2Close"),
    VETLA_CLOSE(loda10, "Loda2Close"),
    VETLA_CLOSE(kylDoor, "KylClose"),
    VETLA_CLOSE(kitchenDoor1, "KitchenDoor1Close"),
    VETLA_CLOSE(kitchenDoor2, "KitchenDoor1Close"),
    VETLA_CLOSE(kitchenDoor3, "KitchenDoor1Close"),
    VETLA_CLOSE(kitchenDoor4, "KitchenDoor1Close"),
    VETLA_CLOSE(kitchenDoor5, "KitchenDoor2Close"),
    VETLA_CLOSE(kitchenDoor6, "KitchenDoor2Close"),
    VETLA_CLOSE(vitrinDoor1, "VitrindoorVRLClose"),
    VETLA_CLOSE(vitrinDoor2, "VitrindoorVRRClose"),
    VETLA_CLOSE(vitrinDoor3, "VitrindoorHallLClose"),
    VETLA_CLOSE(vitrinDoor4, "VitrindoorHallClose"),
};
#undef VETLA_CLOSE
// The header declares the table without a size, so code outside this file needs this count to walk
// it.
const size_t resetDay::kClosingCount = sizeof(kClosing) / sizeof(kClosing[0]);

void resetDay::resetDays() {
  for (const Closing& c : kClosing) {
    const Ref<GameObject>& door = this->*c.field;
    // An unwired door, or one without an Animation, is skipped and the rest still close.
    if (!door) continue;
    if (auto* anim = door->getComponent<Animation>()) anim->play(c.clip);
  }
}

void resetDay::reflect(Fields<resetDay>& f) {
  for (const Closing& c : kClosing) f.field(c.name, c.field);
  f.op("resetDays", &resetDay::resetDays);
}

VETLA_REGISTER(resetDay);

}  // namespace vetla
