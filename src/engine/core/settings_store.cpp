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
#include <optional>
#include <sstream>

#include "platform/log.h"
#include "platform/settings.h"

namespace vetla {

namespace {
constexpr std::string_view kHeader = "# vetla settings 1";
constexpr std::string_view kFooter = "# end";
constexpr const char* kFileName = "settings.txt";

bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  std::string cur;
  // For "/a/b" this makes "/a" and then "/a/b"; the empty prefix before the first slash is
  // skipped. The loop runs one past the end so the last part is made too.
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
    // write may take only part of the data or be interrupted by a signal, so it goes on from the
    // offset reached.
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
  // A variable that is set but empty counts as unset. The last fallback is relative to the working
  // directory.
  if (const char* d = std::getenv("VETLA_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vetla";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vetla";
  return ".vetla";
}

bool SettingsStore::validKey(std::string_view key) {
  if (key.empty() || key.size() > 128) return false;
  // Printable ASCII only: a damaged line must not become a key of control characters.
  for (char c : key)
    if (c == '=' || c == '#' || c <= ' ' || c > '~') return false;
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

namespace {
// Text from a damaged file, fit for one log line.
std::string printable(std::string_view t) {
  std::string out;
  for (char c : t.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (t.size() > 40) out += "...";
  return out;
}

std::string_view trimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// What the game can use of each of its keys. A value outside it is read as `fallback`, or, for
// a range the game clamps itself (the look sensitivity slider), as the nearest end.
struct KeyRule {
  std::string_view key;
  int lo, hi;
  int fallback;
  bool clamp;
  int unset;  // a value that means "not set yet" and is kept as it is
};
constexpr KeyRule kKeyRules[] = {
    {keys::DiffData, 0, 3, 0, false, 0},        {keys::fogOnExtreme, 0, 1, 0, false, 0},
    {keys::fogOnOff, 0, 1, 0, false, 0},        {keys::musikOnOff, 0, 1, 0, false, 0},
    {keys::twoLocksOnOff, 0, 1, 0, false, 0},   {keys::slideData, 10, 600, 0, true, 0},
    {keys::randomNR, 0, 5, 0, false, 0},        {keys::DiffGOsceneData, 0, 1, 0, false, 0},
    {keys::teddyInPlace, 0, 1, 0, false, 0},    {keys::GDPRoption, 0, 1, 0, false, 0},
    {keys::invertLookOnOff, 0, 1, 0, false, 0}, {keys::captionsOnOff, 0, 1, 0, false, 0},
    {keys::hintsShown, 0, 127, 0, false, 0},    {keys::maniacOnOff, 0, 1, 0, false, 0},
};
}  // namespace

std::optional<int> SettingsStore::replacement(std::string_view key, int value) {
  for (const KeyRule& r : kKeyRules) {
    if (r.key != key) continue;
    if (value == r.unset || (value >= r.lo && value <= r.hi)) return std::nullopt;
    if (!r.clamp) return r.fallback;
    return value < r.lo ? r.lo : r.hi;
  }
  return std::nullopt;  // a key the game does not know is kept as it is
}

void SettingsStore::parse(std::string_view text, std::map<std::string, int, std::less<>>& out,
                          std::vector<std::string>& problems) {
  out.clear();
  problems.clear();
  auto at = [](int n) { return "line " + std::to_string(n) + ": "; };
  int lineNo = 0;
  bool sawHeader = false, sawFooter = false, cutOff = false;
  std::vector<std::string> badKeys;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    ++lineNo;
    if (nl == std::string_view::npos) {
      std::string_view rest = text.substr(pos);
      if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
      if (rest == kFooter) {
        sawFooter = true;
        break;
      }
      // A last line with no line end may be a longer value cut short: it is not trusted.
      problems.push_back(at(lineNo) + "cut off (no line end), left out");
      cutOff = true;
      break;
    }
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // Windows line ends
    if (lineNo == 1 && line == kHeader) {
      sawHeader = true;
      continue;
    }
    if (line == kFooter) {
      sawFooter = true;
      continue;
    }
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    if (sawFooter) problems.push_back(at(lineNo) + "text after the end marker, read all the same");
    size_t eq = line.find('=');
    std::string_view key = trimBlanks(eq == std::string_view::npos ? line : line.substr(0, eq));
    if (eq == std::string_view::npos || !validKey(key)) {
      problems.push_back(at(lineNo) + "expected key=integer");
      continue;
    }
    std::string_view num = trimBlanks(line.substr(eq + 1));
    int value = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (ec != std::errc() || end != num.data() + num.size() || num.empty()) {
      // The key keeps what an earlier line gave it, else its default.
      problems.push_back(at(lineNo) + "\"" + printable(num) + "\" is not an integer, " + printable(key) +
                         " left as it was");
      badKeys.emplace_back(key);
      continue;
    }
    out[std::string(key)] = value;
  }
  if (lineNo == 0) problems.push_back("the file is empty");
  if (lineNo > 0 && !sawHeader)
    problems.insert(problems.begin(), "line 1: expected \"" + std::string(kHeader) + "\"");
  if (lineNo > 0 && !sawFooter && !cutOff)
    problems.push_back("the end marker is missing (the file may be incomplete)");

  // Values the game cannot use are read as its documented ones.
  auto unusableKey = [&](std::string_view k) {
    for (const std::string& b : badKeys)
      if (b == k) return true;
    return false;
  };
  for (auto& [key, value] : out) {
    if (std::optional<int> fixed = replacement(key, value)) {
      problems.push_back(key + " " + std::to_string(value) + " is out of range, read as " +
                         std::to_string(*fixed));
      if (key == keys::DiffData || key == keys::fogOnExtreme) badKeys.push_back(key);
      value = *fixed;
    }
  }
  // "fogOnExtreme" is written with every difficulty choice: 1 with Extreme, else 0. When either
  // of the two could not be read, it follows the difficulty that is read.
  if (unusableKey(keys::DiffData) || unusableKey(keys::fogOnExtreme)) {
    auto d = out.find(keys::DiffData);
    const int follows = d != out.end() && d->second == 3 ? 1 : 0;
    auto f = out.find(keys::fogOnExtreme);
    if ((f == out.end() ? 0 : f->second) != follows) {
      out[std::string(keys::fogOnExtreme)] = follows;
      problems.push_back("fogOnExtreme follows DiffData, read as " + std::to_string(follows));
    }
  }
}

SettingsStore::SettingsStore(std::string dir) : dir_(std::move(dir)) {
  path_ = dir_ + "/" + kFileName;
  // A temporary file here is a save that was cut short (the game was killed before the
  // rename): the settings file still holds the last whole save, and the leftover goes.
  ::unlink((path_ + ".tmp").c_str());
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first start: every key reads 0
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<std::string> problems;
  parse(text, values_, problems);
  if (problems.empty()) return;

  std::string what;
  for (size_t i = 0; i < problems.size() && i < 6; ++i) what += (i ? "; " : "") + problems[i];
  if (problems.size() > 6) what += "; and " + std::to_string(problems.size() - 6) + " more";
  // Keep the file as it was for inspection, then write what was read in its place, so the good
  // values are on disk again at once and the next start reads them without complaint.
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = path_ + ".bad-" + stamp;
  int fd = -1;
  for (int n = 1; n < 1000; ++n) {
    fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) break;
    aside = path_ + ".bad-" + stamp + "-" + std::to_string(n);
  }
  bool kept = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  if (fd >= 0) kept = (::close(fd) == 0) && kept;
  if (!kept) {
    // Without a copy the file stays as it is; the next change replaces it with what was read.
    if (fd >= 0) ::unlink(aside.c_str());
    loadWarning_ = "settings file " + path_ + ": " + what +
                   "; read the other lines (no copy could be kept: " + std::strerror(errno) + ")";
    return;
  }
  loadWarning_ = "settings file " + path_ + ": " + what + "; read the other lines, kept the file as " + aside;
  dirty_ = true;
  flush();
}

int SettingsStore::get(std::string_view key) const {
  auto it = values_.find(key);
  // A missing key and a stored 0 look the same here; has tells them apart.
  return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  // One bad key in the file would make parse reject all of it at the next start, so it is stopped
  // here.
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
