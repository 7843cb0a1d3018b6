#include "hiding/bedButton.h"

namespace vetla {

void bedButton::reflect(Fields<bedButton>& f) { reflectBase(f); }
VETLA_REGISTER(bedButton);

}  // namespace vetla
