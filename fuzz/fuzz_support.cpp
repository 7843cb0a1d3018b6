/*
 * Gives the fuzz targets a temporary folder, a content tree built inside it, file writing and
 * checks on the shape of error messages. The folder and the tree are made once, on first call:
 * contentDir() builds on scratchDir(), and prefabFileIn() compares messages against contentDir().
 * A failed mkdtemp or write ends in broken().
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#ifndef VETLA_CONTENT_DIR
#define VETLA_CONTENT_DIR "content"
#endif

namespace vetla::fuzz {

namespace {
struct Scratch {
  std::string dir;
  Scratch() {
    char tmpl[] = "/tmp/vetla-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) broken("cannot make a scratch folder");
    dir = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload does not throw out of the destructor, and links are removed without
    // touching the game files they point to.
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

const std::string& scratchDir() {
  static Scratch s;
  return s.dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) broken("cannot write " + path);
}

const std::string& contentDir() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    std::string d = scratchDir() + "/content";
    fs::create_directories(d + "/prefabs");
    fs::create_directories(d + "/scenes");
    // Templates are linked one by one into a real folder, so a template written by a target lands
    // in the scratch folder. The link targets are absolute because a relative one would be
    // resolved from the link's own folder.
    for (const auto& e : fs::directory_iterator(std::string(VETLA_CONTENT_DIR) + "/prefabs"))
      fs::create_symlink(fs::absolute(e.path()), d + "/prefabs/" + e.path().filename().string());
    fs::create_directory_symlink(fs::absolute(std::string(VETLA_CONTENT_DIR) + "/sounds"), d + "/sounds");
    return d;
  }();
  return dir;
}

namespace {
// "12: x" passes; "0: x", "012: x" and "12: " with nothing after it do not.
bool lineThenText(std::string_view rest) {
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0 || rest[0] == '0') return false;
  rest.remove_prefix(digits);
  return rest.size() > 2 && rest.substr(0, 2) == ": ";
}
}  // namespace

bool namesFileAndLine(std::string_view message, std::string_view file) {
  if (message.substr(0, file.size()) != file || message.size() <= file.size() || message[file.size()] != ':')
    return false;
  return lineThenText(message.substr(file.size() + 1));
}

std::string prefabFileIn(std::string_view message) {
  std::string prefix = contentDir() + "/prefabs/";
  if (message.substr(0, prefix.size()) != prefix) return "";
  size_t end = message.find(".json:", prefix.size());
  // The + 5 keeps ".json" and leaves the colon out.
  return end == std::string_view::npos ? "" : std::string(message.substr(0, end + 5));
}

bool namesLine(std::string_view message) {
  return message.substr(0, 5) == "line " && lineThenText(message.substr(5));
}

void broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace vetla::fuzz
