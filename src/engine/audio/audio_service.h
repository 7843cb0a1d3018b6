// Sound for the engine: voices for sources and one-shots, the listener, pause and master
// volume, and a record of every play. With no device (headless, no sound card,
// ALSOFT_DRIVERS=null) nothing is mixed and the record is all there is; a loopback device mixes
// into memory for tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/al_output.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/engine.h"
#include "platform/audio.h"

namespace vetla {

enum class AudioOutputKind { Recording, Device, Loopback };

struct PlayRecord {
  uint64_t seq = 0;
  int clip = -1;
  double time = 0;  // real seconds since the engine started
  Vec3 position;
  float volume = 1;
  bool spatial = false;
  bool oneShot = false;
  Handle source;
};

class AudioService : public EngineService {
 public:
  static constexpr int kVoices = 64;
  static constexpr size_t kRecords = 1024;

  explicit AudioService(Engine& engine);
  ~AudioService() override;
  static AudioService* of(Engine* engine);

  void lateFrame(float dt) override;

  // Switches to mixing into memory (tests, benchmarks); false with `why` when OpenAL cannot.
  bool useLoopback(int rate, std::string& why);
  AudioOutputKind output() const { return kind_; }
  MixStats* mixStats() { return out_ ? &out_->stats : nullptr; }

  // For the components and the platform calls.
  void play(AudioSource& s);
  void playOneShot(AudioSource& s, const AudioClip& clip, float scale);
  void stop(AudioSource& s);
  bool isPlaying(const AudioSource& s) const;
  GameObject* playAt(const AudioClip& clip, Vec3 position, float volume);
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  float clipLength(const AudioClip& clip);
  void listenerShown(AudioListener* l);
  void listenerGone(AudioListener* l);

  // The record. `played` answers whether the clip played since the previous `played` call and
  // fills `actual` with what did play, for a scenario's failure message.
  bool played(std::string_view clip, std::string& actual);
  uint64_t playCount() const { return seq_; }
  bool heard(uint64_t n, Audio::HeardSound& out) const;
  // The last plays, oldest first (at most kRecords).
  std::vector<PlayRecord> recent() const;
  const ClipBank& clips() const { return bank_; }
  int liveVoices() const;

 private:
  struct Voice {
    bool live = false;
    bool main = false;  // the source's own clip, not a one-shot
    int clip = -1;
    Ref<AudioSource> source;
    float scale = 1;
    float elapsed = 0;  // seconds of the clip played
  };
  int startVoice(AudioSource& s, int clip, bool main, float scale);
  void endVoice(int v);
  VoiceParams params(const Voice& v, const AudioSource& s) const;
  void record(int clip, const AudioSource& s, float volume, bool oneShot);
  void updateListener();

  Engine& engine_;
  ClipBank bank_;
  AudioOutputKind kind_ = AudioOutputKind::Recording;
  std::unique_ptr<AlOutput> out_;
  std::array<Voice, kVoices> voices_;
  std::vector<AudioListener*> listeners_;  // by the order they were last shown
  std::vector<PlayRecord> records_;        // ring of kRecords
  uint64_t seq_ = 0;
  uint64_t playedCursor_ = 0;
  double clock_ = 0;
  bool paused_ = false;
  float master_ = 1;
};

}  // namespace vetla
