// How a line of text (screen labels, world text) lies about its anchor point.
#pragma once

#include "platform/reflect.h"

namespace vetla {

enum class TextAlignment : int { Left, Center, Right };
inline constexpr EnumName kTextAlignmentNames[] = {
    {"left", static_cast<int>(TextAlignment::Left)},
    {"center", static_cast<int>(TextAlignment::Center)},
    {"right", static_cast<int>(TextAlignment::Right)},
};
constexpr EnumNames enumNames(TextAlignment) { return namesOf(kTextAlignmentNames); }

}  // namespace vetla
