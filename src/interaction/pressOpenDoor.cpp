/*
 * Passes a touch that ends on the button's image to openDoors as a press. Setting openTheDoor
 * makes the press, and clearing playSound lets once() grant an action again.
 */
#include "interaction/pressOpenDoor.h"

#include "interaction/openDoors.h"
#include "platform/input.h"
#include "platform/overlay.h"

namespace vetla {

void pressOpenDoor::update() {
  auto* img = gameObject().getComponent<OverlayImage>();
  openDoors* doors = doorScriptHolder ? doorScriptHolder->getComponent<openDoors>() : nullptr;
  if (!img || !doors) return;
  // Goes through all fingers; two that end on the button in one frame still make a single press.
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Ended || !img->hitTest(t.position)) continue;
    doors->openTheDoor = true;
    doors->playSound = false;
  }
}

void pressOpenDoor::reflect(Fields<pressOpenDoor>& f) {
  f.field("doorScriptHolder", &pressOpenDoor::doorScriptHolder);
}

VETLA_REGISTER(pressOpenDoor);

}  // namespace vetla
