#include "hiding/coffinButton.h"

namespace vetla {

void coffinButton::reflect(Fields<coffinButton>& f) { reflectBase(f); }
VETLA_REGISTER(coffinButton);

}  // namespace vetla
