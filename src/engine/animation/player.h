// The engine side of one Animation component: its clips, what their tracks write, and the
// play state of each clip. Everything is sized when the component is created, so stepping and
// sampling allocate nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_text.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

// One property that one or more clips write: an object's transform part or active flag, or a
// reflected field of a component on it.
struct AnimBinding {
  std::string path;  // "" = the animated object
  anim::Property property = anim::Property::Field;
  std::string typeName, fieldName;
  int width = 0;  // values of the property: 1 (float, bool, int, active), 2, 3, 4 (colour, rotation)
  bool stepped = false;

  // Resolved target; re-resolved on play when empty.
  Ref<GameObject> target;
  Ref<Component> component;
  const FieldInfo* field = nullptr;
  bool broken = false;  // a field of the wrong kind: never written
  bool warned = false;

  float base[4] = {0, 0, 0, 1};  // the value when a cross-fade began
  // Per-sample accumulation.
  float acc[4] = {0, 0, 0, 0};
  float weight = 0;
  float bestWeight = -1;
  float best[4] = {0, 0, 0, 1};
};

struct AnimTrack {
  int binding = 0;
  bool euler = false;  // keys are Euler angles, written as a rotation
  std::vector<anim::Key> keys;
};

struct AnimEvent {
  float time = 0;
  std::string operation;
  bool warned = false;
};

struct ClipState {
  std::string name;
  bool loop = false;
  bool whenShown = false;
  float length = 0;
  float speed = 1;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // by time

  bool playing = false;
  bool fadingOut = false;
  bool ending = false;  // reached its end this step
  bool fresh = false;
  bool holdWeight = false;  // a fade was asked for since the last step: it moves from the next  // started
                            // since the last sample: sample the first pose before moving on
  float time = 0;
  float weight = 0;
  float targetWeight = 0;
  float fadeRate = 0;  // weight per second
  // Times passed in the last step, for events: [from, to] in play direction.
  bool eventsDue = false;
  float evFrom = 0, evTo = 0;
  bool evWrapped = false;
  bool evIncludeFrom = false;
};

class AnimationPlayer {
 public:
  explicit AnimationPlayer(Animation& owner) : owner_(owner) {}

  // Reads the component's text lines; bad lines are logged and skipped.
  void build();
  void bindAll();

  ClipState* find(std::string_view name);
  const ClipState* find(std::string_view name) const;
  bool play(std::string_view name, bool restart);
  bool crossFade(std::string_view name, float seconds);
  void stopAll();
  void stop(std::string_view name);
  void playWhenShown();
  bool anyPlaying() const;

  // Frame step 6: moves the playing clips on by `dt` game seconds, writes the pose, fires events.
  void step(float dt);

 private:
  void startState(ClipState& s);
  bool resolve(AnimBinding& b);
  void snapshotBases();
  bool read(AnimBinding& b, float* out);
  void write(AnimBinding& b, const float* v);
  void sampleTrack(const AnimTrack& t, float time, float* out) const;
  void advance(ClipState& s, float dt);
  void sample();
  void fireEvents();
  void callOperation(AnimEvent& e, const ClipState& s);

  Animation& owner_;
  std::vector<ClipState> clips_;
  std::vector<AnimBinding> bindings_;
  uint32_t generation_ = 0;  // bumped by every play and stop, so events notice a change
};

}  // namespace vetla
