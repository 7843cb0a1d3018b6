// Scenario steps for the game's own scenes: playing an object's clip (a door swung open before
// the doors' controller exists, a pose for a picture), and the `height` condition (which floor
// a body is on).
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "platform/animation.h"

namespace vetla {

namespace {

// play <object> <clip>: starts the object's clip from its beginning.
[[maybe_unused]] const bool playStep =
    registerScenarioStep("play", {[](const std::vector<std::string>& a) -> std::string {
                                    return a.size() == 2 ? "" : "expected: play <object> <clip>";
                                  },
                                  [](ScenarioContext& ctx, const std::vector<std::string>& a) -> std::string {
                                    GameObject* o = ctx.engine.world().findPath(a[0]);
                                    if (!o) return "no object \"" + a[0] + "\"";
                                    auto* anim = o->getComponent<Animation>();
                                    if (!anim) return "\"" + a[0] + "\" has no Animation";
                                    if (!anim->play(a[1]))
                                      return "\"" + a[0] + "\" has no clip \"" + a[1] + "\"";
                                    return "";
                                  }});

// height <object> OP y: the object's world height against y.
[[maybe_unused]] const bool heightCondition = registerScenarioCondition(
    "height", {[](const std::vector<std::string>& a) -> std::string {
                 if (a.size() != 3) return "expected: height <object> OP y";
                 if (!parseScenarioOp(a[1])) return "height compares with <, <=, >, >=, == or !=";
                 double y;
                 return parseScenarioNumber(a[2], y) ? "" : "height expects a number";
               },
               [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
                 GameObject* o = ctx.engine.world().findPath(a[0]);
                 if (!o) return actual = "no object \"" + a[0] + "\"", false;
                 float y = o->transform().position().y;
                 actual = formatScenarioNumber(y);
                 return scenarioCompare(y, *parseScenarioOp(a[1]), scenarioNumber(a[2]));
               }});

}  // namespace

}  // namespace vetla
