// Clips by name, synthesized from content/sounds/<name>.sfx the first time each is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vetla {

struct SoundClip {
  std::string name;
  bool exists = false;  // false: no recipe, or a broken one (logged once)
  std::vector<float> samples;
  int rate = 22050;
  float length = 0;
  unsigned alBuffer = 0;    // uploaded by the OpenAL output on first play
  uint64_t lastPlayed = 0;  // sequence number of the last play, 0 for never
  uint32_t plays = 0;
};

class ClipBank {
 public:
  // Rendered clips are kept in `cacheDir` (none when empty), keyed by their recipe's text, so a
  // long loop is synthesized once per machine rather than at every scene load.
  explicit ClipBank(std::string soundDir, std::string cacheDir = "")
      : dir_(std::move(soundDir)), cacheDir_(std::move(cacheDir)) {}
  // The clip's index, loading it on first use; -1 when it does not exist.
  int load(std::string_view name);
  // The clip's index if it was ever asked for, without loading; -1 otherwise.
  int lookup(std::string_view name) const;
  SoundClip& at(int index) { return *clips_[static_cast<size_t>(index)]; }
  const SoundClip& at(int index) const { return *clips_[static_cast<size_t>(index)]; }
  size_t size() const { return clips_.size(); }
  void forgetBuffers();
  const std::string& dir() const { return dir_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  bool readCache(const std::string& file, int rate, std::vector<float>& out) const;
  void writeCache(const std::string& file, int rate, const std::vector<float>& samples) const;

  std::string dir_;
  std::string cacheDir_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  std::vector<std::unique_ptr<SoundClip>> clips_;
};

// Clip names are plain file names: letters, digits, blanks, '_', '-' and inner dots, never a path.
bool validClipName(std::string_view name);

}  // namespace vetla
