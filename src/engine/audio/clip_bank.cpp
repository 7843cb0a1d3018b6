#include "engine/audio/clip_bank.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "synth/synth.h"

namespace vetla {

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

int ClipBank::lookup(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

int ClipBank::load(std::string_view name) {
  if (name.empty()) return -1;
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
        clip->samples = synth::render(r);
        clip->rate = r.rate;
        clip->length = static_cast<float>(clip->samples.size()) / static_cast<float>(r.rate);
        clip->exists = true;
      }
    }
  }
  int index = static_cast<int>(clips_.size());
  bool exists = clip->exists;
  index_.emplace(clip->name, index);
  clips_.push_back(std::move(clip));
  return exists ? index : -1;
}

void ClipBank::forgetBuffers() {
  for (auto& c : clips_) c->alBuffer = 0;
}

}  // namespace vetla
