// The difficulty the player chose, kept in the settings as "DiffData". This is the one place
// that knows which stored number is which level; game code asks for a `Difficulty`.
#pragma once

#include "platform/settings.h"

namespace vetla {

// The enumerators carry the stored numbers. `Unknown` is a stored number no menu writes (a
// hand-edited file, a scenario); each reader keeps its own rule for it.
enum class Difficulty { Normal = 0, Easy = 1, Hard = 2, Extreme = 3, Unknown = -1 };

constexpr Difficulty difficultyFrom(int stored) {
  switch (stored) {
    case 0:
      return Difficulty::Normal;
    case 1:
      return Difficulty::Easy;
    case 2:
      return Difficulty::Hard;
    case 3:
      return Difficulty::Extreme;
    default:
      return Difficulty::Unknown;
  }
}

inline Difficulty difficulty() { return difficultyFrom(Settings::getInt(keys::DiffData)); }

// Stores a level; `Unknown` stores nothing.
inline void setDifficulty(Difficulty d) {
  if (d != Difficulty::Unknown) Settings::setInt(keys::DiffData, static_cast<int>(d));
}

}  // namespace vetla
