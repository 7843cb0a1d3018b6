// The scenario condition `played <clip>`: the clip played since the previous `played` check.
#include "app/scenario.h"
#include "engine/audio/audio_service.h"

namespace vetla {

namespace {
// The initializer registers the condition during static initialization; the constant exists only
// to trigger that call.
[[maybe_unused]] const bool registered = registerScenarioCondition(
    "played",
    ScenarioCondition{[](const std::vector<std::string>& args) -> std::string {
                        // Exactly one argument must pass here, because the evaluator below reads
                        // args[0] unchecked.
                        return args.size() == 1 ? "" : "expected: played <clip>";
                      },
                      [](ScenarioContext& ctx, const std::vector<std::string>& args, std::string& actual) {
                        AudioService* audio = AudioService::of(&ctx.engine);
                        // Missing audio makes the condition false, with the reason left in
                        // `actual` for the failure message.
                        if (!audio) {
                          actual = "this build has no audio";
                          return false;
                        }
                        return audio->played(args[0], actual);
                      }});
}  // namespace

}  // namespace vetla
