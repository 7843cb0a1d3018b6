// What the two recipe languages (sounds and textures) and their build tools share: reading a
// number, and the command-line loop that renders every recipe and names the file and line of a
// broken one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vetla::recipes {

// A finite number written in full ("0.5", "-3", "1e-2") that a float holds; false for anything
// else.
bool parseNumber(const std::string& s, float& out);

struct ToolArgs {
  std::string outDir;
  std::vector<std::string> files;
  bool time = false;
};
// `--out DIR`, optionally `--time`, then recipe files; false (after printing `usage`) if wrong.
bool parseToolArgs(int argc, char** argv, bool allowTime, const char* usage, ToolArgs& out);

// What went wrong with one recipe: in its text ("line N: what was expected", or no line), or
// outside it (a file that could not be written).
struct Failure {
  std::string text;
  bool inRecipe = true;
};

// Reads each file and calls `make(file, text, outStem)`, which returns an empty Failure on
// success. Recipe errors are printed as "file:N: ..." so editors can jump to them. Returns the
// tool's exit status.
int renderAll(const ToolArgs& args,
              const std::function<Failure(const std::string& file, const std::string& text,
                                          const std::string& outStem)>& make);

}  // namespace vetla::recipes
