// Scenario steps for her senses: show and hide an object (the player's body starts hidden
// until the day opening shows it), and switch the debug view.
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "platform/render.h"

namespace vetla {

namespace {

std::string checkOne(const std::vector<std::string>& a, const char* verb) {
  return a.size() == 1 ? "" : std::string("expected: ") + verb + " <object>";
}

std::string setShown(ScenarioContext& ctx, const std::vector<std::string>& a, bool shown) {
  GameObject* o = ctx.engine.world().findPath(a[0]);
  if (!o) return "no object \"" + a[0] + "\"";
  o->setActive(shown);
  return "";
}

[[maybe_unused]] const bool showStep = registerScenarioStep(
    "show", {[](const std::vector<std::string>& a) { return checkOne(a, "show"); },
             [](ScenarioContext& ctx, const std::vector<std::string>& a) { return setShown(ctx, a, true); }});
[[maybe_unused]] const bool hideStep = registerScenarioStep(
    "hide",
    {[](const std::vector<std::string>& a) { return checkOne(a, "hide"); },
     [](ScenarioContext& ctx, const std::vector<std::string>& a) { return setShown(ctx, a, false); }});

// debug-view on|off: what F3 does in the window.
[[maybe_unused]] const bool debugViewStep = registerScenarioStep(
    "debug-view", {[](const std::vector<std::string>& a) {
                     return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? ""
                                                                             : "expected: debug-view on|off";
                   },
                   [](ScenarioContext&, const std::vector<std::string>& a) {
                     Rendering::setDebugView(a[0] == "on");
                     return std::string();
                   }});

}  // namespace

}  // namespace vetla
