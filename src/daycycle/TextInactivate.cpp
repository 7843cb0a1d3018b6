/*
 * Exposes the travelDown flag by name and registers the class.
 */
#include "daycycle/TextInactivate.h"

namespace vetla {

void TextInactivate::reflect(Fields<TextInactivate>& f) {
  f.field("travelDown", &TextInactivate::travelDown);
}

VETLA_REGISTER(TextInactivate);

}  // namespace vetla
