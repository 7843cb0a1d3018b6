#include "mechanisms/giljotinTrigger.h"

namespace vetla {

void giljotinTrigger::reflect(Fields<giljotinTrigger>& f) {
  f.field("meloninPlace", &giljotinTrigger::meloninPlace);
}

VETLA_REGISTER(giljotinTrigger);

}  // namespace vetla
