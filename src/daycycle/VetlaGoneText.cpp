#include "daycycle/VetlaGoneText.h"

#include "platform/time.h"

namespace vetla {

void VetlaGoneText::update() {
  if (!textOnOff) return;
  GameObject* shown = text.get();
  if (shown) shown->setActive(true);
  timer += Time::deltaTime();
  if (timer > 5.0f) {
    textOnOff = false;
    timer = 0;
    if (shown) shown->setActive(false);
  }
}

void VetlaGoneText::reflect(Fields<VetlaGoneText>& f) {
  f.field("textOnOff", &VetlaGoneText::textOnOff);
  f.field("timer", &VetlaGoneText::timer);
  f.field("text", &VetlaGoneText::text);
}

VETLA_REGISTER(VetlaGoneText);

}  // namespace vetla
