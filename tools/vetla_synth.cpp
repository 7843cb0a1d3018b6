// Renders sound recipes (content/sounds/*.sfx) to WAV files, so the build checks every recipe
// and leaves something to listen to:  vetla-synth --out DIR recipe.sfx...
#include <fstream>
#include <string>

#include "recipes/recipe_tool.h"
#include "synth/synth.h"

using namespace vetla;

int main(int argc, char** argv) {
  recipes::ToolArgs args;
  if (!recipes::parseToolArgs(argc, argv, false, "vetla-synth --out DIR recipe.sfx...", args)) return 2;
  return recipes::renderAll(args, [](const std::string&, const std::string& text, const std::string& stem) {
    synth::Recipe r;
    std::string error;
    if (!synth::parse(text, r, error)) return recipes::Failure{error, true};
    auto bytes = synth::wav(synth::render(r), r.rate);
    std::ofstream(stem + ".wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return recipes::Failure{};
  });
}
