// Scenario steps for the menus: `pick <object> <entry>` opens a drop-down and picks an entry
// the way a finger does (a tap on the box, then one on the entry); the condition `fog on|off`.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/time.h"

namespace vetla {

namespace {

bool wholeNumber(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end != '\0' || v < 0 || v > 1000) return false;
  out = static_cast<int>(v);
  return true;
}

void tapAt(ScenarioContext& ctx, InputService& in, Vec2 p) {
  in.scriptTouch(0, p, TouchPhase::Began);
  ctx.frame();
  in.scriptTouch(0, p, TouchPhase::Ended);
  ctx.frame();
}

[[maybe_unused]] const bool pickStep = registerScenarioStep(
    "pick", {[](const std::vector<std::string>& a) -> std::string {
               int n;
               return a.size() == 2 && wholeNumber(a[1], n) ? "" : "expected: pick <drop-down> <entry>";
             },
             [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
               GameObject* o = ctx.engine.world().findPath(a[0]);
               if (!o) return "no object \"" + a[0] + "\"";
               auto* dd = o->getComponent<Dropdown>();
               if (!dd) return "\"" + a[0] + "\" has no drop-down";
               int entry = 0;
               wholeNumber(a[1], entry);
               if (entry >= static_cast<int>(dd->options.size()))
                 return "\"" + a[0] + "\" has " + std::to_string(dd->options.size()) + " entries";
               InputService* in = InputService::of(&ctx.engine);
               if (!in) return "no input back end";
               tapAt(ctx, *in, dd->screenRect().center());
               if (!dd->isOpen()) return "the drop-down \"" + a[0] + "\" did not open (is it shown?)";
               tapAt(ctx, *in, dd->entryRect(entry).center());
               return "";
             }});

bool numberArg(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

bool compareOp(const std::string& op) {
  return op == "<" || op == "<=" || op == ">" || op == ">=" || op == "==" || op == "!=";
}

bool compare(const std::string& op, float a, float b) {
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "==") return std::fabs(a - b) <= 1e-4f;
  return std::fabs(a - b) > 1e-4f;
}

std::string checkCompare(const std::vector<std::string>& a, size_t at, const char* form) {
  float v;
  return a.size() == at + 2 && compareOp(a[at]) && numberArg(a[at + 1], v) ? ""
                                                                           : std::string("expected: ") + form;
}

// Where `mark` saw each object, for `moved`.
std::map<std::string, Vec3>& marks() {
  static std::map<std::string, Vec3> m;
  return m;
}

[[maybe_unused]] const bool markStep =
    registerScenarioStep("mark", {[](const std::vector<std::string>& a) -> std::string {
                                    return a.size() == 1 ? "" : "expected: mark <object>";
                                  },
                                  [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                                    GameObject* o = ctx.engine.world().findPath(a[0]);
                                    if (!o) return "no object \"" + a[0] + "\"";
                                    marks()[a[0]] = o->transform().position();
                                    return "";
                                  }});

// moved <object> OP d: how far the object is from where `mark` saw it.
[[maybe_unused]] const bool movedCondition = registerScenarioCondition(
    "moved",
    {[](const std::vector<std::string>& a) { return checkCompare(a, 1, "moved <object> OP distance"); },
     [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
       GameObject* o = ctx.engine.world().findPath(a[0]);
       auto it = marks().find(a[0]);
       if (!o) return actual = "no object \"" + a[0] + "\"", false;
       if (it == marks().end()) return actual = "\"" + a[0] + "\" was not marked", false;
       float d = (o->transform().position() - it->second).length();
       actual = std::to_string(d);
       return compare(a[1], d, std::strtof(a[2].c_str(), nullptr));
     }});

// timescale OP n: the game's time scale.
[[maybe_unused]] const bool timeScaleCondition = registerScenarioCondition(
    "timescale", {[](const std::vector<std::string>& a) { return checkCompare(a, 0, "timescale OP n"); },
                  [](ScenarioContext&, const std::vector<std::string>& a, std::string& actual) {
                    actual = std::to_string(Time::timeScale());
                    return compare(a[0], Time::timeScale(), std::strtof(a[1].c_str(), nullptr));
                  }});

// playing <object>: its sound source plays and the sound is not paused.
[[maybe_unused]] const bool playingCondition = registerScenarioCondition(
    "playing", {[](const std::vector<std::string>& a) -> std::string {
                  return a.size() == 1 ? "" : "expected: playing <object>";
                },
                [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
                  GameObject* o = ctx.engine.world().findPath(a[0]);
                  auto* src = o ? o->getComponent<AudioSource>() : nullptr;
                  if (!src) return actual = "no sound source on \"" + a[0] + "\"", false;
                  bool on = src->isPlaying() && !Audio::paused();
                  actual = on ? "it plays" : (Audio::paused() ? "sound is paused" : "it does not play");
                  return on;
                }});

// back: Escape (the phone's back button) pressed and released, over two frames.
[[maybe_unused]] const bool backStep = registerScenarioStep(
    "back",
    {[](const std::vector<std::string>& a) -> std::string { return a.empty() ? "" : "expected: back"; },
     [](ScenarioContext& ctx, const std::vector<std::string>&) -> std::string {
       InputService* in = InputService::of(&ctx.engine);
       if (!in) return "no input back end";
       in->pressBack();
       ctx.frame();
       ctx.frame();
       return "";
     }});

// fog on|off: the scene's fog as the day start left it.
[[maybe_unused]] const bool fogCondition = registerScenarioCondition(
    "fog", {[](const std::vector<std::string>& a) -> std::string {
              return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "expected: fog on|off";
            },
            [](ScenarioContext&, const std::vector<std::string>& a, std::string& actual) {
              actual = Rendering::fog() ? "on" : "off";
              return actual == a[0];
            }});

}  // namespace

}  // namespace vetla
