// The input back end: turns SDL events (desktop), scripted touches (scenarios, tests) and the
// on-screen touch controls into the touches and axes the game reads each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/gamepad.h"
#include "engine/input/pointer.h"
#include "engine/input/touch_controls.h"

namespace vetla {

class InputService : public EngineService {
 public:
  explicit InputService(Engine& e);
  ~InputService() override;
  static InputService* of(Engine* e);
  static InputService* current() { return of(Engine::current()); }

  void readInput() override;
  void sceneUnloaded() override;

  // The mouse as a finger (also what SDL's mouse events feed): press = Began, drag = Moved,
  // hold still = Stationary, release = Ended. Positions in pixels from the bottom left.
  void mouseButton(bool down, Vec2 position);
  void mouseMove(Vec2 position);

  // A raw scripted touch: reported with this phase in the next frame; afterwards Began and
  // Moved rest as Stationary, and Ended takes the finger away.
  void scriptTouch(int fingerId, Vec2 position, TouchPhase phase);
  bool scriptedDown(int fingerId) const;
  // Keys as the keyboard would give them (-1..1 per axis); the desktop writes these itself.
  void setKeyAxes(float h, float v, float lookX, float lookY);
  // Escape / the back button: taps the shown overlay marked as the back key, if any.
  void pressBack();
  // The game controller (SDL's, hot-plugged, on the desktop; tests write their own): the left
  // stick adds to the movement axes, the right stick to the look axes, and a button pressed
  // taps the first shown overlay bound to it; Start is the back key.
  void setPadState(const PadState& s) { pad_ = s; }
  const PadState& padState() const { return pad_; }

  std::vector<TouchControls*> controls;
  // Asked first when the back key is pressed; true when it took the key (an advert's close).
  std::function<bool()> backHandler;

 private:
  struct Finger {
    int id;
    uint64_t order;
    PointerTracker tracker;
  };
  struct Scripted {
    int id;
    uint64_t order;
    Vec2 position, last;
    TouchPhase phase;
  };
  void pumpEvents();
  PointerTracker& finger(int id);
  void updateControls(TouchControls& c, float dt);

  Engine& engine_;
  bool desktop_ = false;
  uint64_t nextOrder_ = 1;
  std::vector<Finger> fingers_;
  std::vector<Scripted> scripted_;
  float keys_[4] = {0, 0, 0, 0};
  PadState pad_, padBefore_;
  void* controller_ = nullptr;  // the SDL game controller in use
  void padButtons();
  void readController();
  bool backPending_ = false;
  void* sensor_ = nullptr;
  struct Ordered {
    uint64_t order;
    Touch touch;
  };
  std::vector<Ordered> frameTouches_;
};

}  // namespace vetla
