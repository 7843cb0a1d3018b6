/*
 * Registers bed 2's view, with its fields taken from underBedEyes.
 */
#include "hiding/bedEyes2.h"

namespace vetla {

void bedEyes2::reflect(Fields<bedEyes2>& f) { reflectBase(f); }

VETLA_REGISTER(bedEyes2);

}  // namespace vetla
