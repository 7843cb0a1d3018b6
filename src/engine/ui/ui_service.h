// The interface back end: keeps the overlays, interface images, labels and drop-downs of the
// scene for the renderer, records what the GUI pass draws, and feeds taps to drop-downs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "platform/gui.h"
#include "platform/overlay.h"

namespace vetla {

// One thing the GUI pass drew; rectangles in pixels from the top left.
struct GuiDraw {
  enum Kind { Image, Text } kind = Image;
  Rect rect;
  Color color;
  uint32_t textureAt = 0, textureLen = 0;  // into the arena
  uint32_t textAt = 0, textLen = 0;
  float fontSize = 0;
};

class UiService : public EngineService {
 public:
  explicit UiService(Engine& e);
  ~UiService() override;
  static UiService* of(Engine* e);
  static UiService* current() { return of(Engine::current()); }

  void readInput() override;
  void render() override;  // runs just before the GUI pass: a fresh draw list
  void sceneUnloaded() override;

  template <class T>
  static void add(std::vector<T*>& list, T* c) {
    list.push_back(c);
  }
  template <class T>
  static void remove(std::vector<T*>& list, T* c) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == c) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  std::vector<OverlayImage*> overlays;
  std::vector<UIImage*> images;
  std::vector<TextLabel*> labels;
  std::vector<Dropdown*> dropdowns;

  // GUI pass.
  int nextControlId() { return ++controlCounter_; }
  int activeControl = 0;
  int activeFinger = -1;
  bool activeSeen = false;  // the active control was drawn in this GUI pass
  void drawImage(Rect r, std::string_view texture, Color c);
  void drawText(Rect r, std::string_view text, Color c, float fontSize);
  const std::vector<GuiDraw>& guiDraws() const { return draws_; }
  std::string_view arena(uint32_t at, uint32_t len) const { return std::string_view(arena_).substr(at, len); }

  // Screen points of this frame's touches in GUI space (pixels from the top left).
  Vec2 toGui(Vec2 screen) const { return {screen.x, static_cast<float>(engine_.screenHeight) - screen.y}; }
  Engine& engine() { return engine_; }

 private:
  uint32_t store(std::string_view s);
  Engine& engine_;
  int controlCounter_ = 0;
  std::vector<GuiDraw> draws_;
  std::string arena_;
};

}  // namespace vetla
