#include "hiding/bedButton2.h"

namespace vetla {

void bedButton2::reflect(Fields<bedButton2>& f) { reflectBase(f); }
VETLA_REGISTER(bedButton2);

}  // namespace vetla
