#include "hiding/bedEyes.h"

namespace vetla {

void bedEyes::reflect(Fields<bedEyes>& f) { f.field("lookAtVetla", &bedEyes::lookAtVetla); }

VETLA_REGISTER(bedEyes);

}  // namespace vetla
