/*
 * Registers bed 3's view, with its fields taken from underBedEyes.
 */
#include "hiding/bedEyes3.h"

namespace vetla {

void bedEyes3::reflect(Fields<bedEyes3>& f) { reflectBase(f); }

VETLA_REGISTER(bedEyes3);

}  // namespace vetla
