// Scenario steps for her senses: show and hide an object (the player's body starts hidden
// until the day opening shows it), and switch the debug view.
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"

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

}  // namespace

}  // namespace vetla
