/*
 * Rewrites captions only on a frame when the gamepad's connected state differs from prompting. The
 * first such change gathers the labels under this object's parent, each with its own text, so that
 * unplugging can put that text back.
 */
#include "menus/gamepad_prompt.h"

#include "platform/input.h"
#include "platform/overlay.h"

namespace vetla {

const char* gamepadPrompt::letterFor(const std::string& b) {
  if (b == "a") return "A";
  if (b == "b") return "B";
  if (b == "x") return "X";
  if (b == "y") return "Y";
  if (b == "leftshoulder") return "LB";
  if (b == "rightshoulder") return "RB";
  if (b == "righttrigger") return "RT";
  if (b == "start") return "Start";
  if (b == "back") return "Back";
  return "";
}

void gamepadPrompt::collect(GameObject& o) {
  auto* image = o.getComponent<OverlayImage>();
  auto* label = o.getComponent<TextLabel>();
  if (image && label && !image->padButton.empty()) captions_.push_back({Ref<TextLabel>(label), label->text});
  for (GameObject* c : o.children()) collect(*c);
}

void gamepadPrompt::update() {
  const bool pad = Input::gamepadConnected();
  if (pad == prompting) return;
  prompting = pad;
  if (captions_.empty())
    if (GameObject* root = gameObject().parent()) collect(*root);
  for (auto& [ref, text] : captions_) {
    TextLabel* label = ref.get();
    if (!label) continue;
    const auto* image = label->gameObject().getComponent<OverlayImage>();
    // Built from the stored text, not from the label, so letters don't pile up over repeated
    // plugging: "Take" bound to "a" shows as "Take" with "(A)" on a second line.
    label->text = pad && image ? text + "\n(" + letterFor(image->padButton) + ")" : text;
  }
}

void gamepadPrompt::reflect(Fields<gamepadPrompt>& f) { f.field("prompting", &gamepadPrompt::prompting); }

VETLA_REGISTER(gamepadPrompt);

}  // namespace vetla
