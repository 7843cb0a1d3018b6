// Reading a number from text. std::from_chars for floating point is missing from some C++
// libraries (libc++ before 17, which the browser's toolchain uses); there a strtod-based
// reader stands in, held to from_chars's rules: no leading blanks or '+', no hexadecimal, and
// the C locale's '.', which the game never changes.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace vetla {

// The stand-in, compiled everywhere so the desktop's tests hold it to from_chars.
template <typename T>
std::from_chars_result strtodFromChars(const char* first, const char* last, T& out) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // strtod would also take blanks, '+', "0x..." and "infinity"; from_chars takes digits or '.'
  // first (and "inf"/"nan", which no file of ours writes, so they stay refused).
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) return {first, std::errc::invalid_argument};
  if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
    out = static_cast<T>(0);  // from_chars reads the "0" and stops at the 'x'
    return {p + 1, std::errc()};
  }
  std::string copy(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  // Too large or too small for T: from_chars reports it and leaves the value alone.
  if (errno == ERANGE || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
    return {stop, std::errc::result_out_of_range};
  out = static_cast<T>(v);
  return {stop, std::errc()};
}

template <typename T>
std::from_chars_result numberFromChars(const char* first, const char* last, T& out) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::from_chars(first, last, out);
#else
  return strtodFromChars(first, last, out);
#endif
}

}  // namespace vetla
