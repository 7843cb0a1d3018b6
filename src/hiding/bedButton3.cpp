#include "hiding/bedButton3.h"

namespace vetla {

void bedButton3::reflect(Fields<bedButton3>& f) { reflectBase(f); }
VETLA_REGISTER(bedButton3);

}  // namespace vetla
