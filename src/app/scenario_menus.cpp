// Scenario steps for the menus: `pick <object> <entry>` opens a drop-down and picks an entry
// the way a finger does (a tap on the box, then one on the entry); the condition `fog on|off`.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/ads/ads_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/time.h"

namespace vetla {

namespace {

// Reads an entry index: plain decimal, 0 to 1000, with nothing after it, so "12" gives 12 while
// "12x", "-1" and "1001" fail. The empty test is needed because strtol reads "" as 0 and stops at
// the terminator, which would pass for a number. `out` is written only on success.
bool wholeNumber(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end != '\0' || v < 0 || v > 1000) return false;
  out = static_cast<int>(v);
  return true;
}

// Taps screen point `p` with finger 0. Began and Ended each get a frame of their own, so the game
// sees the finger down in one frame and lifted in the next; a tap therefore advances the scene by
// two frames.
void tapAt(ScenarioContext& ctx, InputService& in, Vec2 p) {
  in.scriptTouch(0, p, TouchPhase::Began);
  ctx.frame();
  in.scriptTouch(0, p, TouchPhase::Ended);
  ctx.frame();
}

// The bool exists only so that initialising it runs the registration; nothing reads it. The step
// fails with a message as soon as something is missing, and a full pick costs four frames, two for
// each tap.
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
               // The check already accepted this word, so the result needs no test here.
               wholeNumber(a[1], entry);
               // Entries count from 0: with three options 0, 1 and 2 pass and 3 fails. This waits
               // until the run because the check sees only the words, not the scene's drop-down.
               if (entry >= static_cast<int>(dd->options.size()))
                 return "\"" + a[0] + "\" has " + std::to_string(dd->options.size()) + " entries";
               InputService* in = InputService::of(&ctx.engine);
               if (!in) return "no input back end";
               tapAt(ctx, *in, dd->screenRect().center());
               // Without an open list the second tap would land on whatever else lies at that
               // point, so the step stops here.
               if (!dd->isOpen()) return "the drop-down \"" + a[0] + "\" did not open (is it shown?)";
               tapAt(ctx, *in, dd->entryRect(entry).center());
               return "";
             }});

// Accepts a word only if strtof consumes all of it. As in wholeNumber, the empty test stops ""
// from passing as 0.
bool numberArg(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

// Must list exactly the operators that compare() handles, since compare() treats any word it does
// not recognise as "!=".
bool compareOp(const std::string& op) {
  return op == "<" || op == "<=" || op == ">" || op == ">=" || op == "==" || op == "!=";
}

// Only == and != allow a tolerance of 1e-4; the ordering operators are exact, unlike
// scenarioCompare. So 1.00005 against 1 satisfies both "==" and ">".
bool compare(const std::string& op, float a, float b) {
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "==") return std::fabs(a - b) <= 1e-4f;
  return std::fabs(a - b) > 1e-4f;
}

// `at` is the index of the operator, and the number must be the last word: `moved` passes 1 and
// needs three words, `timescale` passes 0 and needs two. The size is tested first, which keeps
// a[at] and a[at + 1] in range.
std::string checkCompare(const std::vector<std::string>& a, size_t at, const char* form) {
  float v;
  return a.size() == at + 2 && compareOp(a[at]) && numberArg(a[at + 1], v) ? ""
                                                                           : std::string("expected: ") + form;
}

// Where `mark` saw each object, for `moved`.
std::map<std::string, Vec3>& marks() {
  // Built on first use and shared by `mark` and `moved`. The key is the path as written in the
  // scenario, so both must spell it the same way.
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
                                    // Marking the same path again replaces the earlier position,
                                    // and later distances count from the new one.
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
       // The comma expression fills `actual` for the failure message and then returns false.
       if (!o) return actual = "no object \"" + a[0] + "\"", false;
       if (it == marks().end()) return actual = "\"" + a[0] + "\" was not marked", false;
       // Straight-line distance in world space, whatever the direction: from (0, 0, 0) to (3, 0,
       // 4) it is 5, so "moved <object> > 4.9" holds.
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
                  // A missing object also ends up as a null source, so one message covers both
                  // cases.
                  auto* src = o ? o->getComponent<AudioSource>() : nullptr;
                  if (!src) return actual = "no sound source on \"" + a[0] + "\"", false;
                  bool on = src->isPlaying() && !Audio::paused();
                  // A global pause is named first, even if the source itself is not playing
                  // either.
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

// Turns a format word into an inclusive index range: "video" gives 2 to 2, "all" gives 0 to 2. The
// indices are cast to AdFormat by `ads` and match the order of Counts::requests read by
// `ads-count`, so all three must change together. An unknown word leaves both outputs untouched.
bool parseFormat(const std::string& s, int& first, int& last) {
  if (s == "all") return first = 0, last = 2, true;
  if (s == "banner") return first = last = 0, true;
  if (s == "interstitial") return first = last = 1, true;
  if (s == "video") return first = last = 2, true;
  return false;
}

// ads fail|serve banner|interstitial|video|all: the simulated network's answer to later loads;
// ads close: the player closes the interstitial on screen (as its close button does).
[[maybe_unused]] const bool adsStep = registerScenarioStep(
    "ads", {[](const std::vector<std::string>& a) -> std::string {
              int f, l;
              // The word count is tested before the words are read, as a step may come with none.
              if (a.size() == 1 && a[0] == "close") return "";
              if (a.size() == 2 && (a[0] == "fail" || a[0] == "serve") && parseFormat(a[1], f, l)) return "";
              return "expected: ads fail|serve banner|interstitial|video|all, or ads close";
            },
            [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
              AdsService* ads = AdsService::of(&ctx.engine);
              if (!ads) return "no advertising back end";
              if (a[0] == "close") {
                if (!ads->closeInterstitial()) return "no interstitial is on screen";
                // One frame passes so the game can react to the closing before the next step.
                ctx.frame();
                return "";
              }
              int f = 0, l = 0;
              parseFormat(a[1], f, l);
              // Runs once for a single format and three times for "all"; "serve" passes false and
              // so lifts an earlier "fail".
              for (int i = f; i <= l; ++i) ads->setFailing(static_cast<AdFormat>(i), a[0] == "fail");
              return "";
            }});

// ads-count <what> OP n: what the simulated network saw and shows.
[[maybe_unused]] const bool adsCondition = registerScenarioCondition(
    "ads-count",
    {[](const std::vector<std::string>& a) -> std::string {
       // Each name here needs its own branch in the chain below, whose last branch takes whatever
       // is left: a name added only here would report interstitial-on-screen.
       static const char* known[] = {
           "banner-requests",       "interstitial-requests", "video-requests",      "requests",
           "personalised",          "non-personalised",      "interstitials-shown", "banner-on-screen",
           "interstitial-on-screen"};
       bool ok = false;
       for (const char* k : known) ok = ok || (!a.empty() && a[0] == k);
       if (!ok)
         return "expected: ads-count "
                "banner-requests|interstitial-requests|video-requests|requests|personalised|"
                "non-personalised|interstitials-shown|banner-on-screen|interstitial-on-screen OP n";
       return checkCompare(a, 1, "ads-count <what> OP n");
     },
     [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
       AdsService* ads = AdsService::of(&ctx.engine);
       if (!ads) return actual = "no advertising back end", false;
       const AdsService::Counts& c = ads->counts();
       const std::string& k = a[0];
       // The on-screen states become 1 or 0 so that they compare like the counts, as in "ads-count
       // banner-on-screen == 1". "requests" sums the three formats: 2, 1 and 0 give 3.
       int v = k == "banner-requests"         ? c.requests[0]
               : k == "interstitial-requests" ? c.requests[1]
               : k == "video-requests"        ? c.requests[2]
               : k == "requests"              ? c.requests[0] + c.requests[1] + c.requests[2]
               : k == "personalised"          ? c.personalized
               : k == "non-personalised"      ? c.nonPersonalized
               : k == "interstitials-shown"   ? c.interstitialsShown
               : k == "banner-on-screen"      ? (ads->bannerOnScreen() ? 1 : 0)
                                              : (ads->interstitialOnScreen() ? 1 : 0);
       actual = std::to_string(v);
       return compare(a[1], static_cast<float>(v), std::strtof(a[2].c_str(), nullptr));
     }});

// quitting: the game has asked to close.
[[maybe_unused]] const bool quittingCondition = registerScenarioCondition(
    "quitting",
    {[](const std::vector<std::string>& a) -> std::string { return a.empty() ? "" : "expected: quitting"; },
     [](ScenarioContext& ctx, const std::vector<std::string>&, std::string& actual) {
       actual = ctx.engine.quitRequested() ? "it asked to close" : "it did not ask to close";
       return ctx.engine.quitRequested();
     }});

// fog on|off: the scene's fog as the day start left it.
[[maybe_unused]] const bool fogCondition = registerScenarioCondition(
    "fog", {[](const std::vector<std::string>& a) -> std::string {
              return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "expected: fog on|off";
            },
            [](ScenarioContext&, const std::vector<std::string>& a, std::string& actual) {
              actual = Rendering::fog() ? "on" : "off";
              // Comparing text is enough because the check lets only "on" and "off" through, the
              // same two words `actual` can hold.
              return actual == a[0];
            }});

}  // namespace

}  // namespace vetla
