// The settings file's reader. Whatever the file holds, what is read is usable by the game, and
// writing it back gives a file the next start reads without a fault and to the same values.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/settings_store.h"
#include "fuzz_support.h"

using namespace vetla;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, int, std::less<>> read, again;
  std::vector<std::string> problems, none;
  SettingsStore::parse(std::string_view(reinterpret_cast<const char*>(data), size), read, problems);
  for (const auto& [key, value] : read) {
    if (!SettingsStore::validKey(key)) fuzz::broken("read a key the file cannot hold: " + key);
    if (SettingsStore::replacement(key, value))
      fuzz::broken("read a value the game cannot use: " + key + "=" + std::to_string(value));
  }
  const std::string written = SettingsStore::serialise(read);
  SettingsStore::parse(written, again, none);
  if (!none.empty()) fuzz::broken("what was read, written back, has a fault: " + none.front());
  if (again != read) fuzz::broken("what was read, written back, reads differently");
  return 0;
}
