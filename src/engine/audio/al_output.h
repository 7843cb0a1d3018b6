// OpenAL Soft behind the audio service: a real device, or a loopback device that mixes into
// memory when asked to (tests, benchmarks), one OpenAL source per voice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace vetla {

struct SoundClip;

struct VoiceParams {
  Vec3 position;
  bool spatial = false;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  float minDistance = 1, maxDistance = 50;
};

// What the loopback mixer produced since the last reset.
struct MixStats {
  double frames = 0;
  double energy[2] = {0, 0};  // sum of squares, left and right
  float peak = 0;
};

class AlOutput {
 public:
  static std::unique_ptr<AlOutput> openDevice(int voices, std::string& why);
  static std::unique_ptr<AlOutput> openLoopback(int voices, int rate, std::string& why);
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  bool loopback() const { return loopback_; }
  int rate() const { return rate_; }
  // Voice `v` starts the clip (uploaded on first use); held back while `paused`.
  void start(int v, SoundClip& clip, const VoiceParams& p, bool paused);
  void update(int v, const VoiceParams& p);
  void stop(int v);
  void setPaused(int v, bool paused);
  // Our frame is left-handed with z forward; OpenAL's is right-handed, so z flips on the way.
  void listener(Vec3 position, Vec3 forward, Vec3 up, float gain);
  // Loopback only: mixes `seconds` of sound into memory and adds it to the stats.
  void render(double seconds);
  MixStats stats;

 private:
  AlOutput() = default;
  bool init(int voices, std::string& why);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  int rate_ = 44100;
  [[maybe_unused]] double carry_ = 0;  // unused where OpenAL cannot mix into memory
  std::vector<unsigned> sources_;
  std::vector<unsigned> buffers_;
  std::vector<float> mix_;
};

}  // namespace vetla
