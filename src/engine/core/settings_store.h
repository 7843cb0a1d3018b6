// The settings file: integers by key, kept in memory, written atomically at most once a frame.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vetla {

class SettingsStore {
 public:
  // Reads `dir`/settings.txt; a malformed file is set aside and the store starts empty.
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
  // What happened at load: empty, or a warning about a file that was set aside.
  const std::string& loadWarning() const { return loadWarning_; }

  static bool validKey(std::string_view key);
  // Serialised form, shared by the writer and the reader's tests.
  static std::string serialise(const std::map<std::string, int, std::less<>>& values);
  static bool parse(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& error);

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
