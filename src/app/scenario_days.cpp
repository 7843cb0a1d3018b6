// Scenario steps for noises and day ends: drop a copy of a template into the house (a vase
// knocked off a shelf, without the shelf); print the game's log as it runs (a play-through's
// day-by-day log under the test runner).
#include <cstdlib>
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "platform/scene.h"

namespace vetla {

namespace {

// spawn <template> x y z
[[maybe_unused]] const bool spawnStep = registerScenarioStep(
    "spawn", {[](const std::vector<std::string>& a) {
                return a.size() == 4 && checkScenarioNumbers(a, 1, 4, "spawn").empty()
                           ? ""
                           : "expected: spawn <template> x y z";
              },
              [](ScenarioContext&, const std::vector<std::string>& a) {
                Prefab p = loadPrefab(a[0]);
                if (!p) return "no template \"" + a[0] + "\"";
                Vec3 at{static_cast<float>(scenarioNumber(a[1])), static_cast<float>(scenarioNumber(a[2])),
                        static_cast<float>(scenarioNumber(a[3]))};
                instantiate(p, at, Quat());
                return std::string();
              }});

// echo-log on|off: the game's log lines go to standard error from here on (a `seed` step makes
// a new engine, so it comes after the seed).
[[maybe_unused]] const bool echoLogStep = registerScenarioStep(
    "echo-log", {[](const std::vector<std::string>& a) {
                   return a.size() == 1 && (a[0] == "on" || a[0] == "off") ? "" : "expected: echo-log on|off";
                 },
                 [](ScenarioContext& ctx, const std::vector<std::string>& a) {
                   ctx.engine.log().echo = a[0] == "on";
                   return std::string();
                 }});

}  // namespace

}  // namespace vetla
