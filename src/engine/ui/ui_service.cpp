#include "engine/ui/ui_service.h"

#include "platform/input.h"

namespace vetla {

namespace {
[[maybe_unused]] const bool registered = registerServiceMaker(
    300, "ui", [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<UiService>(e); });
}  // namespace

UiService::UiService(Engine& e) : engine_(e) {
  draws_.reserve(256);
  arena_.reserve(4096);
}

UiService::~UiService() = default;

UiService* UiService::of(Engine* e) { return e ? static_cast<UiService*>(e->service("ui")) : nullptr; }

void UiService::readInput() {
  // Drop-downs act on touches that end this frame; the first one that takes a touch keeps it.
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Ended) continue;
    for (size_t d = dropdowns.size(); d-- > 0;)
      if (dropdowns[d]->handleTap(t.position)) break;
  }
}

void UiService::render() {
  // A control that stopped being drawn (its menu closed) lets go of its finger.
  if (!activeSeen) activeControl = 0;
  activeSeen = false;
  controlCounter_ = 0;
  draws_.clear();
  arena_.clear();
}

void UiService::sceneUnloaded() {
  activeControl = 0;
  activeFinger = -1;
}

uint32_t UiService::store(std::string_view s) {
  uint32_t at = static_cast<uint32_t>(arena_.size());
  arena_.append(s);
  return at;
}

void UiService::drawImage(Rect r, std::string_view texture, Color c) {
  GuiDraw d;
  d.kind = GuiDraw::Image;
  d.rect = r;
  d.color = c;
  d.textureAt = store(texture);
  d.textureLen = static_cast<uint32_t>(texture.size());
  draws_.push_back(d);
}

void UiService::drawText(Rect r, std::string_view text, Color c, float fontSize) {
  GuiDraw d;
  d.kind = GuiDraw::Text;
  d.rect = r;
  d.color = c;
  d.textAt = store(text);
  d.textLen = static_cast<uint32_t>(text.size());
  d.fontSize = fontSize;
  draws_.push_back(d);
}

}  // namespace vetla
