// The persisted settings: integers under string keys; a key never written reads 0.
#pragma once

#include <string_view>

namespace vetla {

namespace Settings {
int getInt(std::string_view key);
void setInt(std::string_view key, int value);
bool hasKey(std::string_view key);
}  // namespace Settings

// The game's keys, character for character.
namespace keys {
inline constexpr std::string_view DiffData = "DiffData";
inline constexpr std::string_view fogOnExtreme = "fogOnExtreme";
inline constexpr std::string_view fogOnOff = "fogOnOff";
inline constexpr std::string_view musikOnOff = "musikOnOff";
inline constexpr std::string_view twoLocksOnOff = "twoLocksOnOff";
// The second pursuer option: 1 he walks the house too, 0 (the default) he is absent.
inline constexpr std::string_view maniacOnOff = "maniacOnOff";
inline constexpr std::string_view slideData = "slideData";
inline constexpr std::string_view randomNR = "randomNR";
inline constexpr std::string_view DiffGOsceneData = "DiffGOsceneData";
inline constexpr std::string_view teddyInPlace = "teddyInPlace";
inline constexpr std::string_view GDPRoption = "GDPRoption";
// The consent answer itself: 1 accepted, 0 refused or not answered.
inline constexpr std::string_view GDPRconsent = "GDPRconsent";
// The look's up and down turned over (1) and the sound captions shown (1); both off by default.
inline constexpr std::string_view invertLookOnOff = "invertLookOnOff";
inline constexpr std::string_view captionsOnOff = "captionsOnOff";
// The first-time hints already shown, one bit each (0: none yet).
inline constexpr std::string_view hintsShown = "hintsShown";
}  // namespace keys

}  // namespace vetla
