/*
 * Exposes the request flag, timer and text reference by name and registers the class.
 */
#include "daycycle/VetlaGoneText.h"

namespace vetla {

void VetlaGoneText::reflect(Fields<VetlaGoneText>& f) {
  f.field("textOnOff", &VetlaGoneText::textOnOff);
  f.field("timer", &VetlaGoneText::timer);
  f.field("text", &VetlaGoneText::text);
}

VETLA_REGISTER(VetlaGoneText);

}  // namespace vetla
