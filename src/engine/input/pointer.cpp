#include "engine/input/pointer.h"

namespace vetla {

void PointerTracker::press(Vec2 p) {
  // Already down, or its end not yet reported (a second press in the same frame is dropped).
  if (active_ || pressed_) return;
  pressed_ = true;
  released_ = false;
  canceled_ = false;
  pos_ = last_ = p;
}

void PointerTracker::move(Vec2 p) {
  if (active_ || pressed_) pos_ = p;
}

void PointerTracker::release(Vec2 p) {
  if (!active_ && !pressed_) return;
  pos_ = p;
  released_ = true;
}

void PointerTracker::cancel() {
  if (!active_ && !pressed_) return;
  canceled_ = true;
  released_ = true;
}

bool PointerTracker::frame(Touch& out) {
  if (!active_ && !pressed_) return false;
  out.position = pos_;
  out.deltaPosition = pos_ - last_;
  out.tapCount = 1;
  if (!active_) {
    // A press (perhaps already released again): Began now, the end next frame.
    active_ = true;
    pressed_ = false;
    out.phase = TouchPhase::Began;
    out.deltaPosition = {0, 0};
  } else if (released_) {
    active_ = false;
    released_ = false;
    pressed_ = false;
    out.phase = canceled_ ? TouchPhase::Canceled : TouchPhase::Ended;
    canceled_ = false;
  } else {
    out.phase = pos_ == last_ ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  last_ = pos_;
  return true;
}

}  // namespace vetla
