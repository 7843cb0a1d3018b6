/*
 * Registers AIfollow and exposes its playerHiding flag by name.
 */
#include "enemies/AIfollow.h"

namespace vetla {

void AIfollow::reflect(Fields<AIfollow>& f) { f.field("playerHiding", &AIfollow::playerHiding); }

VETLA_REGISTER(AIfollow);

}  // namespace vetla
