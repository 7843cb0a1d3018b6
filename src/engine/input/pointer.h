// One finger built from press, move and release events (the mouse, or an SDL touch): each frame
// it reports Began, Moved, Stationary or Ended, so a press and release between two frames still
// gives a Began and then an Ended.
#pragma once

#include "platform/input.h"

namespace vetla {

class PointerTracker {
 public:
  void press(Vec2 p);
  void move(Vec2 p);
  void release(Vec2 p);
  void cancel();
  // This frame's touch; false when the finger is up and has nothing left to report.
  bool frame(Touch& out);
  bool active() const { return active_; }

 private:
  bool active_ = false;    // reported Began, not yet Ended
  bool pressed_ = false;   // a press waits to be reported
  bool released_ = false;  // a release waits to be reported
  bool canceled_ = false;
  Vec2 pos_, last_;
};

}  // namespace vetla
