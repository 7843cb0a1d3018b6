/*
 * Swaps the engine's URL opener for one that records its calls, then checks which addresses
 * App::openURL hands on, which it refuses with a log line, and what happens with no opener set.
 */
#include "platform/app.h"

#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

TEST_F(EngineTest, OnlyPlainWebAddressesReachTheSystemOpener) {
  std::vector<std::string> opened;
  engine->urlOpener = [&](const std::string& u) {
    opened.push_back(u);
    return true;
  };
  struct Case {
    const char* url;
    bool passes;
  } cases[] = {
      {"https://example.org/vetla", true}, {"http://example.org/", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
      {"https://example.org/a b", false},  {"https://example.org/\n--flag", false},
      {"-https://example.org", false},
  };
  for (auto& c : cases) App::openURL(c.url);
  // Built in table order, so the comparison catches an address that is dropped, added, altered or
  // passed out of turn.
  std::vector<std::string> want;
  for (auto& c : cases)
    if (c.passes) want.push_back(c.url);
  EXPECT_EQ(opened, want);
  EXPECT_TRUE(logged("open URL refused"));

  engine->urlOpener = nullptr;  // headless: the address is only logged
  App::openURL("https://example.org/store");
  EXPECT_TRUE(logged("open URL: https://example.org/store"));
}
