#include "hiding/insideCarButton.h"

namespace vetla {

void insideCarButton::reflect(Fields<insideCarButton>& f) { reflectBase(f); }
VETLA_REGISTER(insideCarButton);

}  // namespace vetla
