/*
 * Registers bed 1's view, with its fields taken from underBedEyes.
 */
#include "hiding/bedEyes.h"

namespace vetla {

void bedEyes::reflect(Fields<bedEyes>& f) { reflectBase(f); }

VETLA_REGISTER(bedEyes);

}  // namespace vetla
