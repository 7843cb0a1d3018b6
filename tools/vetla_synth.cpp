// Renders sound recipes (content/sounds/*.sfx) to WAV files, so the build checks every recipe
// and leaves something to listen to:  vetla-synth --out DIR recipe.sfx...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "synth/synth.h"

int main(int argc, char** argv) {
  std::string outDir;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else
      files.push_back(a);
  }
  if (outDir.empty() || files.empty()) {
    std::fprintf(stderr, "usage: vetla-synth --out DIR recipe.sfx...\n");
    return 2;
  }
  std::filesystem::create_directories(outDir);
  int failures = 0;
  for (const std::string& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open the file\n", f.c_str());
      ++failures;
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    vetla::synth::Recipe r;
    std::string error;
    if (!vetla::synth::parse(ss.str(), r, error)) {
      // "line N: ..." becomes "file:N: ..." so editors can jump to it.
      if (error.rfind("line ", 0) == 0)
        error = error.substr(5);
      else
        error = "1: " + error;
      std::fprintf(stderr, "%s:%s\n", f.c_str(), error.c_str());
      ++failures;
      continue;
    }
    auto bytes = vetla::synth::wav(vetla::synth::render(r), r.rate);
    std::string out = outDir + "/" + std::filesystem::path(f).stem().string() + ".wav";
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return failures ? 1 : 0;
}
