// Scenario steps for the screen: tap, hold and touch (scripted fingers) and screenshot.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/render/render_service.h"
#include "platform/gui.h"

namespace vetla {

namespace {

// The steps here drive the game as a user would, and each pairs a check of its words with a run;
// an empty string means success from either, and other text is the error. The runs hand touches, a
// pad state or key axes to the InputService and, where the game must see one change before the
// next, call ctx.frame() in between. The tap and hold steps get their point from screenPoint,
// while touch takes coordinates from the scenario. Sticks, keys and gamepad on or off run no frame
// themselves, so they show in the frames of later steps.
constexpr int kScriptFinger = 0;

std::string needArgs(const std::vector<std::string>& a, size_t n, const char* usage) {
  return a.size() == n ? "" : std::string("expected ") + usage;
}

// Where a tap on an object lands: the centre of its overlay, interface image or drop-down.
std::string screenPoint(ScenarioContext& ctx, const std::string& path, Vec2& out) {
  GameObject* o = ctx.engine.world().findPath(path);
  if (!o) return "no object \"" + path + "\"";
  // The comma assigns the point and then returns the empty string. The order of the three tests
  // decides when an object carries several of these components: the overlay image wins, then the
  // interface image. On an error out is left as it was.
  if (auto* img = o->getComponent<OverlayImage>()) return out = img->screenRect().center(), "";
  if (auto* img = o->getComponent<UIImage>()) return out = img->screenRect().center(), "";
  if (auto* dd = o->getComponent<Dropdown>()) return out = dd->screenRect().center(), "";
  return "\"" + path + "\" has no overlay image, interface image or drop-down to touch";
}

// May give null, so the runs test it before sending input.
InputService* input(ScenarioContext& ctx) { return InputService::of(&ctx.engine); }

// Writes p only when the word matches, and both spellings of canceled are taken.
bool parsePhase(const std::string& s, TouchPhase& p) {
  if (s == "began") return p = TouchPhase::Began, true;
  if (s == "moved") return p = TouchPhase::Moved, true;
  if (s == "stationary") return p = TouchPhase::Stationary, true;
  if (s == "ended") return p = TouchPhase::Ended, true;
  if (s == "canceled" || s == "cancelled") return p = TouchPhase::Canceled, true;
  return false;
}

// Screenshots go under $VETLA_SCREENSHOT_DIR (or the working folder), by a plain relative name:
// a scenario file must not be able to write anywhere else.
std::string checkShotName(const std::string& name) {
  // The length test must come first: on a shorter name, size() - 4 could wrap below zero. It also
  // refuses a bare ".png", so the shortest name is like "a.png". The ending is compared in lower
  // case only.
  if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return "screenshot names a .png file";
  // Subfolders pass, as in "menu/start.png". Two dots are refused anywhere, so "a..b.png" fails
  // too.
  if (name[0] == '/' || name.find("..") != std::string::npos || name.find('\\') != std::string::npos)
    return "screenshot takes a plain relative file name (no '/' at the start, no '..')";
  return "";
}

[[maybe_unused]] const bool tapStep = registerScenarioStep(
    "tap", {[](const std::vector<std::string>& a) { return needArgs(a, 1, "tap <object>"); },
            [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
              Vec2 p;
              if (std::string e = screenPoint(ctx, a[0], p); !e.empty()) return e;
              InputService* in = input(ctx);
              if (!in) return "no input back end";
              // The finger goes down and up in separate frames, so the game sees it held before it
              // lifts. The point is worked out once, so the lift lands where the press did even if
              // that frame moved the object.
              in->scriptTouch(kScriptFinger, p, TouchPhase::Began);
              ctx.frame();
              in->scriptTouch(kScriptFinger, p, TouchPhase::Ended);
              ctx.frame();
              return "";
            }});

// gamepad on | off | press <button> | stick left|right x y: a synthetic game controller, as
// SDL's would report it (y grows downward); a press holds the button for one frame.
std::string checkGamepad(const std::vector<std::string>& a) {
  const char* usage = "expected: gamepad on | off | press <button> | stick left|right x y";
  if (a.size() == 1 && (a[0] == "on" || a[0] == "off")) return "";
  if (a.size() == 2 && a[0] == "press") {
    for (int b = 0; b < kPadButtons; ++b)
      if (padButtonName(static_cast<PadButton>(b)) == a[1]) return "";
    return "gamepad press: no button \"" + a[1] +
           "\" (a, b, x, y, back, start, leftshoulder, rightshoulder, "
           "righttrigger)";
  }
  // Parsed only to test the words; runGamepad converts them again.
  double x, y;
  if (a.size() == 4 && a[0] == "stick" && (a[1] == "left" || a[1] == "right") &&
      parseScenarioNumber(a[2], x) && parseScenarioNumber(a[3], y))
    return "";
  return usage;
}

std::string runGamepad(ScenarioContext& ctx, const std::vector<std::string>& a) {
  InputService* in = input(ctx);
  if (!in) return "no input back end";
  // A copy: changes count once setPadState hands it back. Starting from the present state lets a
  // stick step keep the other stick where it was.
  PadState s = in->padState();
  if (a[0] == "on" || a[0] == "off") {
    // Both words start from a fresh state, so a second "gamepad on" also drops any stick position
    // set before.
    s = PadState{};
    s.connected = a[0] == "on";
    in->setPadState(s);
    return "";
  }
  if (!s.connected) return "no gamepad: say \"gamepad on\" first";
  if (a[0] == "stick") {
    // The stick keeps this position through later steps until another stick step for that side, or
    // gamepad on or off, replaces it.
    float x = std::strtof(a[2].c_str(), nullptr), y = std::strtof(a[3].c_str(), nullptr);
    (a[1] == "left" ? s.leftX : s.rightX) = x;
    (a[1] == "left" ? s.leftY : s.rightY) = y;
    in->setPadState(s);
    return "";
  }
  for (int b = 0; b < kPadButtons; ++b)
    if (padButtonName(static_cast<PadButton>(b)) == a[1]) s.down[static_cast<size_t>(b)] = true;
  in->setPadState(s);
  ctx.frame();
  // Lets go of every button but leaves the sticks in s alone. The frame after it shows the game
  // the release, so pressing the same button again counts as a new press.
  for (bool& d : s.down) d = false;
  in->setPadState(s);
  ctx.frame();
  return "";
}

[[maybe_unused]] const bool gamepadStep = registerScenarioStep("gamepad", {checkGamepad, runGamepad});

[[maybe_unused]] const bool holdStep =
    registerScenarioStep("hold", {[](const std::vector<std::string>& a) -> std::string {
                                    double s;
                                    // Zero is accepted and makes the hold the same as a tap.
                                    if (a.size() != 2 || !parseScenarioNumber(a[1], s) || s < 0)
                                      return "expected hold <object> <seconds>";
                                    return "";
                                  },
                                  [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                                    Vec2 p;
                                    if (std::string e = screenPoint(ctx, a[0], p); !e.empty()) return e;
                                    InputService* in = input(ctx);
                                    if (!in) return "no input back end";
                                    double seconds = 0;
                                    parseScenarioNumber(a[1], seconds);
                                    in->scriptTouch(kScriptFinger, p, TouchPhase::Began);
                                    ctx.frame();
                                    // The finger rests (Stationary) for the given game-independent frame
                                    // time.
                                    const long rest = std::lround(seconds / ctx.frameTime);
                                    // No touch is sent while resting. With a frame time of 1/60,
                                    // 0.5 seconds gives 30 rounds, and the frame after Began makes
                                    // 31 with the finger down.
                                    for (long i = 0; i < rest; ++i) ctx.frame();
                                    in->scriptTouch(kScriptFinger, p, TouchPhase::Ended);
                                    ctx.frame();
                                    return "";
                                  }});

[[maybe_unused]] const bool touchStep = registerScenarioStep(
    "touch", {[](const std::vector<std::string>& a) -> std::string {
                double x, y, f;
                TouchPhase ph;
                // The count is tested first so that the words read after it exist; the fourth is
                // read only when there are four.
                if ((a.size() != 3 && a.size() != 4) || !parseScenarioNumber(a[0], x) ||
                    !parseScenarioNumber(a[1], y) || !parsePhase(a[2], ph) ||
                    (a.size() == 4 && !parseScenarioNumber(a[3], f)))
                  return "expected touch <x> <y> began|moved|stationary|ended [finger]";
                return "";
              },
              [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                // Without a fourth word the touch uses the same finger as tap and hold.
                double x = 0, y = 0, f = kScriptFinger;
                TouchPhase ph = TouchPhase::Began;
                parseScenarioNumber(a[0], x);
                parseScenarioNumber(a[1], y);
                parsePhase(a[2], ph);
                if (a.size() == 4) parseScenarioNumber(a[3], f);
                InputService* in = input(ctx);
                if (!in) return "no input back end";
                // One phase and one frame per step, so a drag is written as began, moved and ended
                // steps. Nothing here lifts the finger if the scenario leaves out ended.
                in->scriptTouch(static_cast<int>(f), {static_cast<float>(x), static_cast<float>(y)}, ph);
                ctx.frame();
                return "";
              }});

// `keys W D` holds the keyboard's movement keys down (W, A, S, D) until the next `keys`; a bare
// `keys` lets them all go. They reach the game as the desktop's keys do, not as a held axis.
bool keyAxes(const std::vector<std::string>& a, float& h, float& v) {
  // Keys add up: "W D" gives h = 1 and v = 1, while "W S" cancels to 0. No words at all is valid
  // and gives zeros. After a false return the sums may be partial.
  h = v = 0;
  for (const std::string& k : a) {
    if (k == "W" || k == "w")
      v += 1;
    else if (k == "S" || k == "s")
      v -= 1;
    else if (k == "D" || k == "d")
      h += 1;
    else if (k == "A" || k == "a")
      h -= 1;
    else
      return false;
  }
  return true;
}

[[maybe_unused]] const bool keysStep =
    registerScenarioStep("keys", {[](const std::vector<std::string>& a) -> std::string {
                                    float h, v;
                                    return keyAxes(a, h, v) ? "" : "expected keys [W] [A] [S] [D]";
                                  },
                                  [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                                    InputService* in = input(ctx);
                                    if (!in) return "no input back end";
                                    float h = 0, v = 0;
                                    keyAxes(a, h, v);
                                    in->setKeyAxes(h, v, 0, 0);
                                    return "";
                                  }});

[[maybe_unused]] const bool shotStep = registerScenarioStep(
    "screenshot", {[](const std::vector<std::string>& a) -> std::string {
                     if (a.size() != 1) return "expected screenshot <file.png>";
                     return checkShotName(a[0]);
                   },
                   [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                     // Tested before the folder is made, so a run without a renderer leaves
                     // nothing on disk.
                     RenderService* r = RenderService::of(&ctx.engine);
                     if (!r) return "no render back end";
                     std::string file = a[0];
                     // An empty variable counts as unset; joined, it would turn "a.png" into
                     // "/a.png", at the root.
                     if (const char* dir = std::getenv("VETLA_SCREENSHOT_DIR"); dir && *dir)
                       file = std::string(dir) + "/" + file;
                     // A folder named for pictures is made when it is not there yet.
                     const std::filesystem::path folder = std::filesystem::path(file).parent_path();
                     // With an error code the filesystem calls report failure here instead of
                     // throwing, and the step can return it as text.
                     std::error_code ec;
                     if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                       std::filesystem::create_directories(folder, ec);
                       if (ec)
                         return "screenshot " + a[0] + ": cannot make the folder " + folder.string() + ": " +
                                ec.message();
                     }
                     std::string error;
                     if (!r->screenshot(file, error)) return "screenshot " + a[0] + ": " + error;
                     return "";
                   }});

}  // namespace

}  // namespace vetla
