/*
 * Merges mouse, touch, keyboard, controller and accelerometer input into one touch list and four
 * axes. readInput drives the frame: pumpEvents drains SDL's queue into the finger trackers, keys
 * and pad state, then controller buttons and the back key become scripted taps. Trackers and
 * scripted touches are then sorted by when they began and published, and only after that does
 * updateControls run, since it reads the published list. Its stick and look values are added to
 * the key and controller axes. TouchControls components enter and leave the service's list as they
 * are created and destroyed.
 */
#include "engine/input/input_service.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/render/device.h"
#include "engine/ui/ui_service.h"
#include "platform/app.h"
#include "platform/log.h"

namespace vetla {

namespace {
// The initialiser runs for its side effect, registering the maker under the name that
// InputService::of looks up; nothing reads the flag itself.
[[maybe_unused]] const bool registered = registerServiceMaker(
    0, "input",
    [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<InputService>(e); });

// Finger ids share one space, so each source has its own: the mouse 0, SDL touches from 1 up to
// 64, and the scripted controller and back taps 98 and 99.
constexpr int kMouseFinger = 0;
constexpr int kBackFinger = 99;
constexpr int kPadFinger = 98;
constexpr int kFirstTouchFinger = 1;
}  // namespace

InputService::InputService(Engine& e) : engine_(e) {
  desktop_ = !e.options().headless;
  fingers_.reserve(16);
  scripted_.reserve(16);
  frameTouches_.reserve(16);
  e.input().touches().reserve(16);
  // Controllers plugged in before the start arrive as added events too.
  if (desktop_) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (desktop_ && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    // The first accelerometer that SDL lists is the one used; without one sensor_ stays null and
    // the acceleration is left alone.
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        sensor_ = SDL_SensorOpen(i);
        break;
      }
  }
}

InputService::~InputService() {
  // Devices are closed before the subsystems they belong to are shut down.
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (desktop_) SDL_QuitSubSystem(SDL_INIT_SENSOR), SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputService* InputService::of(Engine* e) {
  return e ? static_cast<InputService*>(e->service("input")) : nullptr;
}

// Finds the tracker for an id or adds an idle one. A move or release on an idle tracker does
// nothing, and readInput drops it in the same frame. The reference holds only until fingers_ next
// grows or shrinks, so use it at once.
PointerTracker& InputService::finger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return f.tracker;
  fingers_.push_back({id, 0, {}});
  return fingers_.back().tracker;
}

void InputService::mouseButton(bool down, Vec2 p) {
  if (down)
    finger(kMouseFinger).press(p);
  else
    finger(kMouseFinger).release(p);
}

void InputService::mouseMove(Vec2 p) { finger(kMouseFinger).move(p); }

void InputService::scriptTouch(int id, Vec2 p, TouchPhase phase) {
  for (Scripted& s : scripted_)
    if (s.id == id) {
      // One entry per id holds one phase, so the last call before a frame decides what is
      // reported. `last` is left alone except on Began, which lets the next frame measure the
      // movement since the position it last reported.
      s.position = p;
      s.phase = phase;
      if (phase == TouchPhase::Began) s.order = nextOrder_++, s.last = p;
      return;
    }
  scripted_.push_back({id, nextOrder_++, p, p, phase});
}

bool InputService::scriptedDown(int id) const {
  for (const Scripted& s : scripted_)
    if (s.id == id) return true;
  return false;
}

void InputService::setKeyAxes(float h, float v, float lookX, float lookY) {
  keys_[0] = h, keys_[1] = v, keys_[2] = lookX, keys_[3] = lookY;
}

// Only latched here; the next readInput acts on it, however many times it was pressed in between.
void InputService::pressBack() { backPending_ = true; }

void InputService::pumpEvents() {
  // Without SDL video there are no events to read, and leaving here keeps the axes that setKeyAxes
  // wrote.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  int ww = 1, wh = 1;
  const float W = static_cast<float>(engine_.screenWidth), H = static_cast<float>(engine_.screenHeight);
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(w, &ww, &wh);
  // Mouse events come in window units from the top left, touches are in screen pixels from the
  // bottom left. With an 800x600 window on a 1600x1200 screen, (100, 50) becomes (200, 1100). The
  // max keeps a window of zero size from dividing by zero.
  const float sx = W / static_cast<float>(std::max(1, ww)), sy = H / static_cast<float>(std::max(1, wh));
  auto mousePoint = [&](int x, int y) { return Vec2{x * sx, H - y * sy}; };
  auto fingerId = [](SDL_FingerID f) { return kFirstTouchFinger + static_cast<int>(f % 64); };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        App::quit();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) gfx::noteResized();
        // The release may go to another window and never arrive here, so held fingers are
        // cancelled rather than left down.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          for (Finger& f : fingers_) f.tracker.cancel();
        break;
      case SDL_KEYDOWN:
        // Repeats are dropped so that a held key gives one back press or one fullscreen toggle.
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) pressBack();
        if (ev.key.keysym.sym == SDLK_F11 ||
            (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)))
          gfx::toggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also send a touch as mouse events; those are skipped because the finger events
        // below already report it.
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          mouseButton(true, mousePoint(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          mouseButton(false, mousePoint(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) mouseMove(mousePoint(ev.motion.x, ev.motion.y));
        break;
      case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window with y downward, hence the flip: y
        // 0.25 on a screen 1000 high is 750.
        finger(fingerId(ev.tfinger.fingerId)).press({ev.tfinger.x * W, (1 - ev.tfinger.y) * H});
        break;
      case SDL_FINGERMOTION:
        finger(fingerId(ev.tfinger.fingerId)).move({ev.tfinger.x * W, (1 - ev.tfinger.y) * H});
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Only one controller is used at a time. For an added event `which` is a device index, but
        // for a removed one it is an instance id, so the removal below compares instance ids.
        if (!controller_ && SDL_IsGameController(ev.cdevice.which))
          if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
            controller_ = c;
            const char* name = SDL_GameControllerName(c);
            logLine(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
          }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                               static_cast<SDL_GameController*>(controller_))) == ev.cdevice.which) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
          controller_ = nullptr;
          // Clears held buttons and sticks along with the connected flag, so nothing stays pushed
          // after the controller is gone.
          pad_ = PadState{};
          logLine("Gamepad disconnected");
        }
        break;
      case SDL_FINGERUP:
        finger(fingerId(ev.tfinger.fingerId)).release({ev.tfinger.x * W, (1 - ev.tfinger.y) * H});
        break;
      default:
        break;
    }
  }
  // Read after the event loop, because SDL updates this array as it pumps events. Opposite keys
  // cancel out: D and A together give 1 - 1 = 0.
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  auto key = [&](SDL_Scancode a, SDL_Scancode b) { return (k[a] || k[b]) ? 1.0f : 0.0f; };
  keys_[0] = key(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - key(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
  keys_[1] = key(SDL_SCANCODE_W, SDL_SCANCODE_UP) - key(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
  keys_[2] = key(SDL_SCANCODE_L, SDL_SCANCODE_E) - key(SDL_SCANCODE_J, SDL_SCANCODE_Q);
  keys_[3] = key(SDL_SCANCODE_I, SDL_SCANCODE_R) - key(SDL_SCANCODE_K, SDL_SCANCODE_F);
  if (controller_) readController();
  if (sensor_) {
    float a[3] = {0, 0, 0};
    // SDL reports metres per second squared; the factor turns that into multiples of gravity with
    // the sign reversed, so 9.80665 on an axis becomes -1. A failed read keeps the previous value.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), a, 3) == 0)
      engine_.input().acceleration = Vec3{a[0], a[1], a[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
  }
}

void InputService::readController() {
  auto* c = static_cast<SDL_GameController*>(controller_);
  auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) / 32767.0f; };
  pad_.connected = true;
  pad_.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
  pad_.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
  pad_.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
  pad_.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
  // The order must match the first eight PadButton values, as the loop below uses one index for
  // both.
  static const SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                      SDL_CONTROLLER_BUTTON_B,
                                                      SDL_CONTROLLER_BUTTON_X,
                                                      SDL_CONTROLLER_BUTTON_Y,
                                                      SDL_CONTROLLER_BUTTON_BACK,
                                                      SDL_CONTROLLER_BUTTON_START,
                                                      SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
  for (int i = 0; i < 8; ++i)
    pad_.down[static_cast<size_t>(i)] = SDL_GameControllerGetButton(c, kButtons[i]) != 0;
  // The trigger is an axis; past half its travel it counts as a pressed button.
  pad_.down[static_cast<size_t>(PadButton::RightTrigger)] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
}

// A button going down taps the first shown overlay bound to it (Start: the back key).
void InputService::padButtons() {
  // Ends the tap begun in the previous frame: it was reported as Began, came to rest as
  // Stationary, and is now reported as Ended.
  for (Scripted& s : scripted_)
    if (s.id == kPadFinger && s.phase == TouchPhase::Stationary) s.phase = TouchPhase::Ended;
  for (int b = 0; b < kPadButtons; ++b) {
    const auto i = static_cast<size_t>(b);
    // Only the change from up to down counts, so a held button taps once. This relies on
    // padBefore_ being updated after the loop.
    if (!pad_.down[i] || padBefore_.down[i]) continue;
    if (static_cast<PadButton>(b) == PadButton::Start) {
      pressBack();
      continue;
    }
    const std::string_view name = padButtonName(static_cast<PadButton>(b));
    if (UiService* ui = UiService::of(&engine_))
      for (OverlayImage* o : ui->overlays)
        if (o->padButton == name && o->shown()) {
          scriptTouch(kPadFinger, o->screenRect().center(), TouchPhase::Began);
          break;
        }
  }
  padBefore_ = pad_;
}

void InputService::readInput() {
  if (desktop_) pumpEvents();
  // Must come before the back key check, so that Start takes effect in this same frame.
  padButtons();

  if (backPending_) {
    // Cleared first, so a press is spent even when nothing takes it. The empty branch below means
    // the handler took the key and no overlay is tapped.
    backPending_ = false;
    // The game's own pause and quit paths are its buttons: the back key taps the marked one.
    if (backHandler && backHandler()) {
    } else if (UiService* ui = UiService::of(&engine_))
      for (OverlayImage* o : ui->overlays)
        if (o->backKey && o->shown()) {
          scriptTouch(kBackFinger, o->screenRect().center(), TouchPhase::Began);
          break;
        }
  } else {
    // No new back press this frame: lift the finger that the last one left resting.
    for (Scripted& s : scripted_)
      if (s.id == kBackFinger && s.phase == TouchPhase::Stationary) s.phase = TouchPhase::Ended;
  }

  frameTouches_.clear();
  for (size_t i = 0; i < fingers_.size();) {
    Finger& f = fingers_[i];
    Touch t;
    // False once the end was reported in an earlier frame, or if no press ever came. The index
    // stays put after an erase, since the next finger moves into this slot.
    if (!f.tracker.frame(t)) {
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Stamped once, from the counter scripted touches also use, so both kinds sort together and a
    // finger keeps its place while it is down.
    if (t.phase == TouchPhase::Began) f.order = nextOrder_++;
    t.fingerId = f.id;
    frameTouches_.push_back({f.order, t});
    ++i;
  }
  for (size_t i = 0; i < scripted_.size();) {
    Scripted& s = scripted_[i];
    Touch t;
    t.fingerId = s.id;
    t.position = s.position;
    t.deltaPosition = s.phase == TouchPhase::Began ? Vec2{} : s.position - s.last;
    t.phase = s.phase;
    frameTouches_.push_back({s.order, t});
    s.last = s.position;
    // Erased only after being added to the frame's list, so the game sees the end for one frame.
    if (s.phase == TouchPhase::Ended || s.phase == TouchPhase::Canceled) {
      scripted_.erase(scripted_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    s.phase = TouchPhase::Stationary;
    ++i;
  }
  // The first touch is the one that began first.
  std::stable_sort(frameTouches_.begin(), frameTouches_.end(),
                   [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
  auto& touches = engine_.input().touches();
  touches.clear();
  for (const Ordered& o : frameTouches_) touches.push_back(o.touch);

  // Sources add up and are not clamped here: a held D and a stick pushed fully right give 2.
  float axes[4] = {keys_[0], keys_[1], keys_[2], keys_[3]};
  // Stays true only while keys alone move the player; a deflected on-screen or controller stick
  // clears it.
  bool keysOnly = keys_[0] != 0 || keys_[1] != 0;
  const float dt = engine_.clock().unscaledDeltaTime;
  for (TouchControls* c : controls) {
    updateControls(*c, dt);
    axes[0] += c->stickValue.x;
    axes[1] += c->stickValue.y;
    axes[2] += c->lookValue.x;
    axes[3] += c->lookValue.y;
    if (c->stickValue.x != 0 || c->stickValue.y != 0) keysOnly = false;
  }
  if (pad_.connected) {
    // SDL's stick y grows downward: pushed up walks forward and looks up.
    axes[0] += padDeadZone(pad_.leftX);
    axes[1] -= padDeadZone(pad_.leftY);
    axes[2] += padDeadZone(pad_.rightX);
    axes[3] -= padDeadZone(pad_.rightY);
    if (padDeadZone(pad_.leftX) != 0 || padDeadZone(pad_.leftY) != 0) keysOnly = false;
  }
  for (int a = 0; a < 4; ++a) engine_.input().setSourceAxis(a, axes[a]);
  engine_.input().setMovementFromKeys(keysOnly);
  engine_.input().setGamepadConnected(pad_.connected);
}

void InputService::updateControls(TouchControls& c, float dt) {
  const auto& touches = engine_.input().touches();
  const float W = static_cast<float>(engine_.screenWidth), H = static_cast<float>(engine_.screenHeight);
  auto findTouch = [&](int id) -> const Touch* {
    for (const Touch& t : touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  auto ends = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };

  OverlayImage* stick = c.stick.get();
  OverlayImage* knob = c.knob.get();
  auto releaseStick = [&] {
    // The rest position is recorded when a finger takes the stick, so the knob is put back only if
    // one was holding it.
    if (c.stickFinger >= 0 && knob) knob->transform().setPosition(c.knobRest);
    c.stickFinger = -1;
    c.stickValue = {};
  };
  // The stick chooses before the look area does, so a touch that lies in both goes to the stick.
  // Each then follows its finger by id, wherever it moves, until the touch ends.
  if (c.stickFinger < 0 && stick && stick->shown()) {
    for (const Touch& t : touches)
      if (t.phase == TouchPhase::Began && t.fingerId != c.lookFinger && stick->hitTest(t.position)) {
        c.stickFinger = t.fingerId;
        c.stickCentre = stick->screenRect().center();
        if (knob) c.knobRest = knob->transform().position();
        break;
      }
  }
  if (c.stickFinger >= 0) {
    const Touch* t = findTouch(c.stickFinger);
    if (!t || ends(*t) || !stick || !stick->shown()) {
      releaseStick();
    } else {
      // With stickRadius 0.12 and a height of 1000 the radius is 120 pixels: a finger 60 to the
      // right reads 0.5, and one 240 away is cut to length 1 with its direction kept.
      const float radius = std::max(1.0f, c.stickRadius * H);
      Vec2 d = (t->position - c.stickCentre) * (1.0f / radius);
      const float len = d.length();
      if (len > 1) d = d * (1.0f / len);
      c.stickValue = d;
      if (knob) {
        // Built from the limited deflection, so the knob stays within the radius even when the
        // finger goes beyond it. Its position is in screen fractions, and its depth is kept.
        Vec2 at = c.stickCentre + d * radius;
        knob->transform().setPosition({at.x / W, at.y / H, c.knobRest.z});
      }
    }
  }

  GameObject* area = c.lookArea.get();
  // An unset area means looking is on; one that was set but no longer resolves to an object turns
  // it off.
  const bool lookOn = !c.lookArea.handle().index ? true : (area && area->activeInHierarchy());
  if (c.lookFinger < 0 && lookOn) {
    for (const Touch& t : touches) {
      Vec2 f{t.position.x / W, t.position.y / H};
      if (t.phase == TouchPhase::Began && t.fingerId != c.stickFinger && f.x >= c.lookMin.x &&
          f.x <= c.lookMax.x && f.y >= c.lookMin.y && f.y <= c.lookMax.y) {
        c.lookFinger = t.fingerId;
        break;
      }
    }
  }
  // Reset each frame, so a finger held still, or a frame with no elapsed time, reads 0.
  c.lookValue = {};
  if (c.lookFinger >= 0) {
    const Touch* t = findTouch(c.lookFinger);
    if (!t || ends(*t) || !lookOn) {
      c.lookFinger = -1;
    } else if (dt > 0) {
      // Both axes divide by the height, so equal drags turn equally. A 10 pixel drag in 0.02 s at
      // height 1000 and lookScale 1 gives 10 / 20 = 0.5.
      c.lookValue = t->deltaPosition * (c.lookScale / (H * dt));
    }
  }
}

void InputService::sceneUnloaded() {
  // Fingers stay down across a scene change; the new scene's controls pick up new touches.
  for (TouchControls* c : controls) c->stickFinger = c->lookFinger = -1;
}

void TouchControls::onCreated() {
  if (InputService* s = InputService::current()) s->controls.push_back(this);
}

void TouchControls::onDestroyed() {
  // The service holds plain pointers, so a component must leave the list before it is freed.
  if (InputService* s = InputService::current())
    for (size_t i = 0; i < s->controls.size(); ++i)
      if (s->controls[i] == this) {
        s->controls.erase(s->controls.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
}

VETLA_REGISTER(TouchControls);

}  // namespace vetla
