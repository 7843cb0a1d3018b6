// The browser build reads numbers through a strtod stand-in for from_chars; it must agree with
// from_chars on everything our files hold and refuse what from_chars refuses.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vetla {
namespace {

TEST(NumberText, TheStandInReadsWhatFromCharsReads) {
  const char* cases[] = {"0",     "-0", "1",  "-1.5", "3.25e2", "1e-3", ".5",    "-.5",   "12abc",
                         "1.5,2", "7]", "1e", "1e+",  "2.",     "0x10", "00012", "1e400", "",
                         " 1",    "+1", "-",  "abc",  ".",      "-x",   "\t2",   "1 2"};
  for (const char* c : cases) {
    const char* end = c + std::strlen(c);
    double want = -99, got = -99;
    auto a = std::from_chars(c, end, want);
    auto b = strtodFromChars(c, end, got);
    EXPECT_EQ(a.ec, b.ec) << "\"" << c << "\"";
    if (a.ec == std::errc::invalid_argument || b.ec == std::errc::invalid_argument) continue;
    EXPECT_EQ(a.ptr - c, b.ptr - c) << "\"" << c << "\"";
    EXPECT_DOUBLE_EQ(want, got) << "\"" << c << "\"";
  }
}

TEST(NumberText, FloatsToo) {
  for (const char* c : {"0.1", "-2.5e3", "1e40", "-1e39"}) {
    const char* end = c + std::strlen(c);
    float want = 7, got = 7;
    auto a = std::from_chars(c, end, want);
    auto b = strtodFromChars(c, end, got);
    EXPECT_EQ(a.ec, b.ec) << c;
    EXPECT_EQ(a.ptr, b.ptr) << c;
    EXPECT_EQ(want, got) << c;
  }
}

}  // namespace
}  // namespace vetla
