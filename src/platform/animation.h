// Named keyframed clips on a scene object: play, cross-fade, stop, per-clip speed, events.
//
// Clips are scene data on the `Animation` component, one line of text per clip, track and event:
//
//   {"type": "Animation",
//    "clips":  ["InnerdoorOpen", "Walk loop", "Blink loop whenShown speed 2"],
//    "tracks": ["InnerdoorOpen Hinge localEulerAngles 0=0,0,0 1=0,90,0",
//               "Walk . localPosition 0=0,0,0 0.5=0,0.1,0 1=0,0,0",
//               "Blink Lamp MeshRenderer.color 0=1,1,1,1 0.5=1,0,0,1",
//               "Blink 'Red Light' active 0=1 0.25=0"],
//    "events": ["Walk 0.5 step"]}
//
// A track names its clip, the object it moves (a child path, "." for the object itself; quote
// names with spaces) and a property: localPosition, localRotation (x,y,z,w), localEulerAngles,
// localScale, active, or "Type.field" for any bool, int, float, vector or colour field of a
// component on that object. Keys are time=values; values between keys are linear (bools, ints
// and active flags hold the earlier key). An event calls the named public operation on the
// object's enabled behaviours when the clip passes its time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

class AnimationPlayer;
class AnimationService;

class Animation : public Component {
 public:
  // Scene data, read once when the component is created.
  std::vector<std::string> clips;
  std::vector<std::string> tracks;
  std::vector<std::string> events;

  Animation();
  ~Animation() override;

  // Starts the clip from its beginning (its end at a negative speed) and stops the object's
  // other clips; a clip that is already playing goes on where it is. False for an unknown clip.
  bool play(std::string_view clip);
  // Blends to the clip over `seconds` of game time and stops the others (their pose fades out).
  bool crossFade(std::string_view clip, float seconds = 0.3f);
  void stop();
  void stop(std::string_view clip);
  // True from the play call until the clip ends or is stopped; looping clips play until stopped.
  bool isPlaying(std::string_view clip) const;
  bool isPlaying() const;
  bool hasClip(std::string_view clip) const;

  // Kept while the clip is not playing; a negative speed runs it back to its first pose.
  float speed(std::string_view clip) const;
  void setSpeed(std::string_view clip, float speed);
  float length(std::string_view clip) const;
  float time(std::string_view clip) const;
  void setTime(std::string_view clip, float seconds);

  static void reflect(Fields<Animation>& f) {
    f.field("clips", &Animation::clips);
    f.field("tracks", &Animation::tracks);
    f.field("events", &Animation::events);
  }

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;

 private:
  friend class AnimationService;
  std::unique_ptr<AnimationPlayer> player_;
  AnimationService* service_ = nullptr;
};

}  // namespace vetla
