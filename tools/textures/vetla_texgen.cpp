// Renders texture recipes (content/textures/*.tex) to PNG files, so the build checks every recipe
// and leaves pictures to look at:  vetla-texgen [--time] --out DIR recipe.tex...
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "textures/texgen.h"

int main(int argc, char** argv) {
  std::string outDir;
  std::vector<std::string> files;
  bool time = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else if (a == "--time")
      time = true;
    else
      files.push_back(a);
  }
  if (outDir.empty() || files.empty()) {
    std::fprintf(stderr, "usage: vetla-texgen [--time] --out DIR recipe.tex...\n");
    return 2;
  }
  std::filesystem::create_directories(outDir);
  int failures = 0;
  double renderMs = 0;
  for (const std::string& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open the file\n", f.c_str());
      ++failures;
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    vetla::texgen::Recipe r;
    std::string error;
    auto t0 = std::chrono::steady_clock::now();
    if (!vetla::texgen::parse(ss.str(), r, error)) {
      // "line N: ..." becomes "file:N: ..." so editors can jump to it.
      if (error.rfind("line ", 0) == 0)
        error = error.substr(5);
      else
        error = "1: " + error;
      std::fprintf(stderr, "%s:%s\n", f.c_str(), error.c_str());
      ++failures;
      continue;
    }
    vetla::texgen::Image img = vetla::texgen::render(r);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    renderMs += ms;
    if (time)
      std::printf("%-24s %4d x %-4d %7.1f ms\n", std::filesystem::path(f).stem().c_str(), img.width,
                  img.height, ms);
    std::string out = outDir + "/" + std::filesystem::path(f).stem().string() + ".png";
    std::string tmp = out + ".tmp";
    if (!stbi_write_png(tmp.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
      std::fprintf(stderr, "%s: cannot write %s\n", f.c_str(), out.c_str());
      ++failures;
      continue;
    }
    std::filesystem::rename(tmp, out);
  }
  if (time) std::printf("%zu recipes in %.1f ms\n", files.size(), renderMs);
  return failures ? 1 : 0;
}
