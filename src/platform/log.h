// The diagnostic log. The game's own lines go here verbatim.
#pragma once

#include <string_view>

namespace vetla {

void logLine(std::string_view line);
void logWarning(std::string_view line);

}  // namespace vetla
