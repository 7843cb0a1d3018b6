#include "hiding/bedEyes2.h"

namespace vetla {

void bedEyes2::reflect(Fields<bedEyes2>& f) { f.field("lookAtVetla", &bedEyes2::lookAtVetla); }

VETLA_REGISTER(bedEyes2);

}  // namespace vetla
