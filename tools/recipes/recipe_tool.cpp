/*
 * Turns command-line arguments into a list of recipe files and hands each file's text to the
 * caller's callback, carrying on after a failure so one run reports every broken file. The number
 * reader is separate from that loop: it accepts a string only if the whole of it is a finite
 * number. Failures are counted, and the count is folded into an exit status of 0 or 1.
 */
#include "recipes/recipe_tool.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vetla::recipes {

bool parseNumber(const std::string& s, float& out) {
  char* end = nullptr;
  // strtod sets errno on overflow but never clears it, so a stale value would reject a good
  // number.
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  // Also beyond what a float holds: such a number would become an infinity.
  if (s.empty() || errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d) || std::fabs(d) > FLT_MAX)
    return false;
  out = static_cast<float>(d);
  return true;
}

bool parseToolArgs(int argc, char** argv, bool allowTime, const char* usage, ToolArgs& out) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out.outDir = argv[++i];
    else if (allowTime && a == "--time")
      out.time = true;
    else
      out.files.push_back(a);
  }
  if (out.outDir.empty() || out.files.empty()) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return false;
  }
  return true;
}

int renderAll(
    const ToolArgs& args,
    const std::function<Failure(const std::string&, const std::string&, const std::string&)>& make) {
  std::filesystem::create_directories(args.outDir);
  int failures = 0;
  for (const std::string& f : args.files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open the file\n", f.c_str());
      ++failures;
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Failure failure = make(f, ss.str(), args.outDir + "/" + std::filesystem::path(f).stem().string());
    if (failure.text.empty()) continue;
    std::string error = failure.text;
    if (!failure.inRecipe)
      error = " " + error;
    else if (error.rfind("line ", 0) == 0)
      error = error.substr(5);
    else
      error = "1: " + error;
    std::fprintf(stderr, "%s:%s\n", f.c_str(), error.c_str());
    ++failures;
  }
  return failures ? 1 : 0;
}

}  // namespace vetla::recipes
