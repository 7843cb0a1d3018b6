// Scenario files through the runner's reader (every step and condition, the back ends' too):
// each is read whole or refused with "line N: what was expected".
#include <cstdint>
#include <string>

#include "app/scenario.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error = vetla::checkScenario(std::string(reinterpret_cast<const char*>(data), size));
  if (!error.empty() && !vetla::fuzz::namesLine(error))
    vetla::fuzz::broken("an error without its line: " + error);
  return 0;
}
