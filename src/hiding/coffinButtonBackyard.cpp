#include "hiding/coffinButtonBackyard.h"

namespace vetla {

void coffinButtonBackyard::reflect(Fields<coffinButtonBackyard>& f) { reflectBase(f); }
VETLA_REGISTER(coffinButtonBackyard);

}  // namespace vetla
