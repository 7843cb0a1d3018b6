// Scenario steps for the game's own scenes: playing an object's clip (a door swung open before
// the doors' controller exists, a pose for a picture), and the `height` condition (which floor
// a body is on).
#include <cmath>
#include <cstdlib>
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

bool compare(const std::string& op, float a, float b) {
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "==") return std::fabs(a - b) <= 1e-4f;
  return std::fabs(a - b) > 1e-4f;  // "!="
}

// height <object> OP y: the object's world height against y.
[[maybe_unused]] const bool heightCondition = registerScenarioCondition(
    "height", {[](const std::vector<std::string>& a) -> std::string {
                 if (a.size() != 3) return "expected: height <object> OP y";
                 const std::string& op = a[1];
                 if (op != "<" && op != "<=" && op != ">" && op != ">=" && op != "==" && op != "!=")
                   return "height compares with <, <=, >, >=, == or !=";
                 char* end = nullptr;
                 std::strtod(a[2].c_str(), &end);
                 return end && *end == '\0' && !a[2].empty() ? "" : "height expects a number";
               },
               [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
                 GameObject* o = ctx.engine.world().findPath(a[0]);
                 if (!o) return actual = "no object \"" + a[0] + "\"", false;
                 float y = o->transform().position().y;
                 actual = std::to_string(y);
                 return compare(a[1], y, std::strtof(a[2].c_str(), nullptr));
               }});

}  // namespace

}  // namespace vetla
