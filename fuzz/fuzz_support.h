// What the fuzz targets share: a scratch folder, and how a broken promise is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vetla::fuzz {

// A folder of this process's own, made on first use and removed at exit.
const std::string& scratchDir();
void writeFile(const std::string& path, const uint8_t* data, size_t size);
// A content folder in the scratch folder whose prefabs/ and sounds/ hold the game's own (as
// links), so fuzzed files can name real templates and clips.
const std::string& contentDir();

// True when `message` reads "<file>:<line>: <what was expected>" for a line of 1 or more.
bool namesFileAndLine(std::string_view message, std::string_view file);
// The template file a message starts with ("<content>/prefabs/X.json"), or "".
std::string prefabFileIn(std::string_view message);
// True when `message` reads "line <n>: <what>" for n of 1 or more.
bool namesLine(std::string_view message);

// A promise of the reader broke: prints what and aborts, so the fuzzer keeps the input.
[[noreturn]] void broken(const std::string& what);

}  // namespace vetla::fuzz
