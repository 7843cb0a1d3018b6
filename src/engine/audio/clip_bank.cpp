/*
 * Finds sound clips by name, rendering each from its recipe or taking the samples from a disk
 * cache. load() does the work once per name and remembers failures too, so a bad name is reported
 * once and afterwards just yields -1. Entries are only ever appended, so an index stays valid for
 * the bank's lifetime, and the cache is optional: whatever goes wrong with it, the clip is
 * rendered instead.
 */
#include "engine/audio/clip_bank.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "synth/synth.h"

namespace vetla {

// The name becomes part of a file path, so separators must not get in: "step.2" passes, "a/b"
// fails on the slash and "../a" on its first character. Comparing ranges directly keeps the result
// independent of the locale.
bool validClipName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.' || name.front() == ' ') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == ' ' || c == '.';
    if (!ok) return false;
  }
  return true;
}

#ifndef VETLA_SYNTH_ID
// Hashed together with the recipe text, so a build with another id renders its clips anew.
#define VETLA_SYNTH_ID "unknown"
#endif

namespace {
constexpr char kCacheMagic[4] = {'V', 'S', 'C', '1'};

uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Unsigned overflow wraps, as the hash needs. It detects damage and tells recipes apart, but is
  // not cryptographic.
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
}  // namespace

// Layout: magic, rate, sample count, samples, checksum of the samples. Anything off is ignored
// and the clip is rendered again, so a damaged file never plays.
bool ClipBank::readCache(const std::string& file, int rate, std::vector<float>& out) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char magic[4];
  int32_t fileRate = 0;
  uint64_t count = 0, sum = 0;
  if (!in.read(magic, 4) || std::memcmp(magic, kCacheMagic, 4) != 0) return false;
  if (!in.read(reinterpret_cast<char*>(&fileRate), sizeof fileRate) || fileRate != rate) return false;
  // Checked before allocating, so a damaged count cannot ask for more than 2^26 samples, which is
  // 256 MiB of floats.
  if (!in.read(reinterpret_cast<char*>(&count), sizeof count) || count > (1u << 26)) return false;
  std::vector<float> samples(count);
  if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(float))))
    return false;
  if (!in.read(reinterpret_cast<char*>(&sum), sizeof sum)) return false;
  if (sum != fnv1a(samples.data(), count * sizeof(float))) return false;
  // The caller's vector is touched only after the checksum matches; a failed read leaves it as it
  // was.
  out = std::move(samples);
  return true;
}

void ClipBank::writeCache(const std::string& file, int rate, const std::vector<float>& samples) const {
  std::error_code ec;
  // An error here is ignored because opening the file below then fails and ends the attempt.
  std::filesystem::create_directories(cacheDir_, ec);
  // Written under a temporary name and renamed when complete, so an interrupted write does not
  // leave a partial file under the real name. The inner block closes the stream before the rename.
  std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return;  // no cache: the clip still plays, it is only made again next time
    int32_t r = rate;
    uint64_t count = samples.size();
    uint64_t sum = fnv1a(samples.data(), count * sizeof(float));
    out.write(kCacheMagic, 4);
    out.write(reinterpret_cast<const char*>(&r), sizeof r);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(count * sizeof(float)));
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::remove(tmp.c_str());
}

// Also returns the index of a clip that failed to load, so a result of 0 or more does not mean the
// clip exists.
int ClipBank::lookup(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

int ClipBank::load(std::string_view name) {
  if (name.empty()) return -1;
  // A failed clip is found here too, which avoids reading the disk and warning again on every
  // play.
  if (auto it = index_.find(name); it != index_.end())
    return clips_[static_cast<size_t>(it->second)]->exists ? it->second : -1;
  auto clip = std::make_unique<SoundClip>();
  clip->name = std::string(name);
  if (!validClipName(name)) {
    logWarning("sound clip \"" + clip->name + "\": not a plain clip name; nothing plays");
  } else {
    std::string file = dir_ + "/" + clip->name + ".sfx";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      logWarning("sound clip \"" + clip->name + "\": no recipe " + file + "; nothing plays");
    } else {
      std::stringstream ss;
      ss << in.rdbuf();
      synth::Recipe r;
      std::string error;
      if (!synth::parse(ss.str(), r, error)) {
        logWarning(file + ": " + error + "; nothing plays");
      } else {
        // The key covers the recipe's contents, so an edited recipe gets a new cache file name and
        // the old samples are not picked up.
        std::string text = ss.str() + VETLA_SYNTH_ID;
        // Sixteen hex digits and the terminator.
        char key[17];
        std::snprintf(key, sizeof key, "%016llx",
                      static_cast<unsigned long long>(fnv1a(text.data(), text.size())));
        std::string cached = cacheDir_.empty() ? "" : cacheDir_ + "/" + clip->name + "-" + key + ".pcm";
        if (cached.empty() || !readCache(cached, r.rate, clip->samples)) {
          clip->samples = synth::render(r);
          if (!cached.empty()) writeCache(cached, r.rate, clip->samples);
        }
        clip->rate = r.rate;
        // In seconds: 44100 samples at rate 22050 last 2 s.
        clip->length = static_cast<float>(clip->samples.size()) / static_cast<float>(r.rate);
        clip->exists = true;
      }
    }
  }
  int index = static_cast<int>(clips_.size());
  // Read before the move below, which leaves clip null. Failed clips are stored as well, keeping
  // index_ and clips_ in step. Holding them by pointer keeps references from at() valid while the
  // vector grows.
  bool exists = clip->exists;
  index_.emplace(clip->name, index);
  clips_.push_back(std::move(clip));
  return exists ? index : -1;
}

// Only zeroes the names and frees nothing in OpenAL, so it belongs after the output that owned the
// buffers is gone.
void ClipBank::forgetBuffers() {
  for (auto& c : clips_) c->alBuffer = 0;
}

}  // namespace vetla
