// Renders texture recipes (content/textures/*.tex) to PNG files, so the build checks every recipe
// and leaves pictures to look at:  vetla-texgen [--time] --out DIR recipe.tex...
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "recipes/recipe_tool.h"
#include "textures/texgen.h"

using namespace vetla;

// Parses, renders and writes one recipe per call of the callback handed to renderAll, whose result
// becomes the exit code; bad arguments exit with 2 before any rendering.
int main(int argc, char** argv) {
  recipes::ToolArgs args;
  if (!recipes::parseToolArgs(argc, argv, true, "vetla-texgen [--time] --out DIR recipe.tex...", args))
    return 2;
  double renderMs = 0;
  int rc =
      recipes::renderAll(args, [&](const std::string& f, const std::string& text, const std::string& stem) {
        texgen::Recipe r;
        std::string error;
        // The clock spans parsing and rendering but not PNG encoding; a recipe that fails to parse
        // adds nothing to renderMs.
        auto t0 = std::chrono::steady_clock::now();
        if (!texgen::parse(text, r, error)) return recipes::Failure{error, true};
        texgen::Image img = texgen::render(r);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        renderMs += ms;
        if (args.time)
          std::printf("%-24s %4d x %-4d %7.1f ms\n", std::filesystem::path(f).stem().c_str(), img.width,
                      img.height, ms);
        // The PNG is written under a temporary name and renamed once complete, so a failed write
        // leaves no partial file under the final name.
        std::string out = stem + ".png", tmp = out + ".tmp";
        // Rows are tightly packed, so the stride is width * 4: 1024 bytes at width 256.
        if (!stbi_write_png(tmp.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4))
          return recipes::Failure{"cannot write " + out, false};
        std::filesystem::rename(tmp, out);
        return recipes::Failure{};
      });
  if (args.time) std::printf("%zu recipes in %.1f ms\n", args.files.size(), renderMs);
  return rc;
}
