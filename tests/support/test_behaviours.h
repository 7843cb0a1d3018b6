// Behaviours that exist only to observe the engine in tests and fixture scenarios.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla::test {

// Records which engine calls it got, and when.
class probe : public Behaviour {
 public:
  int awakeCount = 0, startCount = 0, updateCount = 0, fixedCount = 0, guiCount = 0;
  int enableCount = 0, disableCount = 0, destroyCount = 0;
  long startFrame = -1, firstUpdateFrame = -1, firstFixedFrame = -1;
  int ticks = 0;  // raised by the sequences below
  float waitSeconds = 1;
  bool hideSelfInSequence = false;
  std::string trace;  // "a" awake, "s" start, "f" fixed, "u" update, "e" enable, "d" disable
  Ref<GameObject> other;
  Ref<probe> otherProbe;
  Prefab spawn;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> targets;
  Vec3 offset;
  Color tint;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onGUI() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void bump() { ++ticks; }
  // ticks += 1, wait waitSeconds, ticks += 1, wait, ticks += 1
  Sequence tickSeconds();
  // ticks += 1 every frame, forever
  Sequence tickFrames();
  Sequence hideThenTick();

  static void reflect(Fields<probe>& f);
};

// Looks objects up in its creation code, as the game's behaviours do when a scene loads.
class awakeFinder : public Behaviour {
 public:
  std::string lookFor;     // a name
  std::string countTag;    // a tag
  Ref<GameObject> found;   // find(lookFor) at awake
  int taggedAtAwake = -1;  // findAllWithTag(countTag).size() at awake
  Ref<GameObject> wired;   // set from the scene file
  bool throwInAwake = false;

  void awake() override;
  static void reflect(Fields<awakeFinder>& f);
};

}  // namespace vetla::test
