// Sound: sources on scene objects, the listener on the camera, one-shots at a world position,
// and the global pause and master volume.
//
// A clip is named by its recipe, content/sounds/<name>.sfx, which the synthesizer renders the
// first time the clip is used. In scene files a clip field is that name:
//   {"type": "AudioSource", "clip": "doorOpen", "volume": 0.6, "loop": false, "spatial": true}
// Sound runs on real time: it plays on at time scale 0, and only the global pause stops it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

class AudioService;

using AudioClip = std::string;

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  bool playWhenShown = false;  // starts whenever the object becomes active
  bool spatial = false;        // 3D at the object's position; otherwise heard the same everywhere
  float minDistance = 1;       // full volume up to here, then falling off with distance
  float maxDistance = 50;      // no further fall-off beyond here
  float pitch = 1;

  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = clamp01(v); }

  // Starts `clip` from its beginning (restarting it if it plays). Hidden sources stay silent.
  void play();
  // Stops the clip and this source's one-shots.
  void stop();
  // Plays a clip once over whatever this source plays; one-shots may overlap freely.
  void playOneShot(const AudioClip& clip, float volumeScale = 1);
  // The source's own clip (not its one-shots) is playing.
  bool isPlaying() const;

  static void reflect(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip);
    f.field("volume", &AudioSource::volume_);
    f.field("loop", &AudioSource::loop);
    f.field("playWhenShown", &AudioSource::playWhenShown);
    f.field("spatial", &AudioSource::spatial);
    f.field("minDistance", &AudioSource::minDistance);
    f.field("maxDistance", &AudioSource::maxDistance);
    f.field("pitch", &AudioSource::pitch);
    f.op("play", &AudioSource::play);
    f.op("stop", &AudioSource::stop);
  }

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;

 private:
  friend class AudioService;
  float volume_ = 1;  // 0..1; writes through the scene file or scenario are clamped when applied
  bool removeWhenDone_ = false;
  AudioService* service_ = nullptr;
};

// Hears for the player. Put one on each camera object; the active one shown last is used.
class AudioListener : public Component {
 public:
  static void reflect(Fields<AudioListener>&) {}

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;

 private:
  AudioService* service_ = nullptr;
};

namespace Audio {
// A temporary object "One shot audio" at `position` plays the clip once in 3D and removes
// itself when the clip ends. Returns it, or null when the clip does not exist.
GameObject* playClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
// Pauses every sound; sounds started while paused begin when the pause ends.
void setPaused(bool paused);
bool paused();
void setMasterVolume(float volume);  // clamped to 0..1
float masterVolume();
// Seconds, or 0 for a clip that does not exist.
float clipLength(const AudioClip& clip);
// Every play is numbered from 1; playCount() is the last number given. heard(n, out) tells the
// n-th play's clip name and where it played (false once the play is too old to be kept, or for
// a number not given yet). The name stays valid while the game runs.
uint64_t playCount();
struct HeardSound {
  std::string_view clip;
  Vec3 position;
  bool spatial = false;
};
bool heard(uint64_t n, HeardSound& out);
}  // namespace Audio

}  // namespace vetla
