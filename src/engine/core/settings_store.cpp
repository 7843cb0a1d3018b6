#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace vetla {

namespace {
constexpr std::string_view kHeader = "# vetla settings 1";
constexpr std::string_view kFooter = "# end";
constexpr const char* kFileName = "settings.txt";

bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  std::string cur;
  for (size_t i = 0; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') {
      if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (i < dir.size()) cur += dir[i];
  }
  return true;
}

bool writeAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string defaultDataDir() {
  if (const char* d = std::getenv("VETLA_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vetla";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vetla";
  return ".vetla";
}

bool SettingsStore::validKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  for (char c : key)
    if (c == '=' || c == '\n' || c == '\r' || c == '#' || c == ' ' || c == '\t') return false;
  return true;
}

std::string SettingsStore::serialise(const std::map<std::string, int, std::less<>>& values) {
  std::string out(kHeader);
  out += '\n';
  for (auto& [k, v] : values) {
    out += k;
    out += '=';
    out += std::to_string(v);
    out += '\n';
  }
  out += kFooter;
  out += '\n';
  return out;
}

bool SettingsStore::parse(std::string_view text, std::map<std::string, int, std::less<>>& out,
                          std::string& error) {
  out.clear();
  int lineNo = 0;
  bool sawHeader = false, sawFooter = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      error = "line " + std::to_string(lineNo + 1) + ": the last line is cut off";
      return false;
    }
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    if (sawFooter) {
      error = "line " + std::to_string(lineNo) + ": text after the end marker";
      return false;
    }
    if (!sawHeader) {
      if (line != kHeader) {
        error = "line 1: expected \"" + std::string(kHeader) + "\"";
        return false;
      }
      sawHeader = true;
      continue;
    }
    if (line == kFooter) {
      sawFooter = true;
      continue;
    }
    size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? line : line.substr(0, eq);
    if (eq == std::string_view::npos || !validKey(key)) {
      error = "line " + std::to_string(lineNo) + ": expected key=integer";
      return false;
    }
    std::string_view num = line.substr(eq + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (ec != std::errc() || end != num.data() + num.size() || num.empty()) {
      error = "line " + std::to_string(lineNo) + ": \"" + std::string(num) + "\" is not an integer";
      return false;
    }
    out[std::string(key)] = value;
  }
  if (!sawHeader) {
    error = "the file is empty";
    return false;
  }
  if (!sawFooter) {
    error = "the end marker is missing (the file is incomplete)";
    return false;
  }
  return true;
}

SettingsStore::SettingsStore(std::string dir) : dir_(std::move(dir)) {
  path_ = dir_ + "/" + kFileName;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first start: every key reads 0
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (parse(ss.str(), values_, error)) return;
  values_.clear();
  // Keep the unreadable file for inspection rather than losing it.
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = path_ + ".bad-" + stamp;
  for (int n = 1; ::access(aside.c_str(), F_OK) == 0; ++n)
    aside = path_ + ".bad-" + stamp + "-" + std::to_string(n);
  ::rename(path_.c_str(), aside.c_str());
  loadWarning_ = "settings file " + path_ + " is unreadable (" + error + "); kept as " + aside +
                 ", starting from defaults";
}

int SettingsStore::get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  if (!validKey(key)) {
    logWarning("settings: refused a key that cannot be stored: \"" + std::string(key) + "\"");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

bool SettingsStore::flush() {
  if (!dirty_) return true;
  dirty_ = false;  // a failed write is retried on the next change, not every frame
  if (!makeDirs(dir_)) {
    logWarning("settings: cannot create " + dir_ + ": " + std::strerror(errno));
    return false;
  }
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logWarning("settings: cannot write " + tmp + ": " + std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, serialise(values_)) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    logWarning("settings: cannot save " + path_ + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  ++saves_;
  return true;
}

}  // namespace vetla
