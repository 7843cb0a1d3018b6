// The settings file: integers by key, kept in memory, written atomically at most once a frame.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vetla {

class SettingsStore {
 public:
  // Reads `dir`/settings.txt. Every good line is read; a file with faults (bad lines, values
  // the game cannot use, a missing header or end) is copied aside and rewritten with what was
  // read.
  explicit SettingsStore(std::string dir);

  int get(std::string_view key) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, int value);
  // Writes the file if anything changed since the last flush. Returns false on an I/O error.
  bool flush();
  bool dirty() const { return dirty_; }
  // Files written so far; a platform that mirrors the folder elsewhere copies it when this grows.
  unsigned saves() const { return saves_; }
  const std::string& path() const { return path_; }
  const std::string& dir() const { return dir_; }
  // What happened at load: empty, or one warning naming the file's faults and the copy kept.
  const std::string& loadWarning() const { return loadWarning_; }

  static bool validKey(std::string_view key);
  // Serialised form, shared by the writer and the reader's tests.
  static std::string serialise(const std::map<std::string, int, std::less<>>& values);
  // Reads every good line of `text` (LF or CRLF ends); each fault goes into `problems`.
  static void parse(std::string_view text, std::map<std::string, int, std::less<>>& out,
                    std::vector<std::string>& problems);
  // For a game key whose value the game cannot use: the value read instead (nothing when the
  // value is usable or the key is not one of the game's).
  static std::optional<int> replacement(std::string_view key, int value);

 private:
  std::string dir_;
  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  bool dirty_ = false;
  unsigned saves_ = 0;
  std::string loadWarning_;
};

// The folder for the player's data: $VETLA_DATA_DIR, else $XDG_DATA_HOME/vetla, else
// ~/.local/share/vetla.
std::string defaultDataDir();

}  // namespace vetla
