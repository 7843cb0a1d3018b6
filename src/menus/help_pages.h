// The help pages, one per control (walk, look, crouch, hide, pick up, drop, use, the weapons),
// turned with Previous and Next and closed with ×; opened by a Controls button in the main
// menu's help and in the pause menu.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/overlay.h"

namespace vetla {

class helpPages : public Behaviour {
 public:
  std::vector<std::string> titles, texts;  // one entry a page
  int page = 0;
  Ref<TextLabel> titleLabel, textLabel, counterLabel;
  Ref<OverlayImage> previousButton, nextButton, closeButton;
  // What the pages open from (a screen, or the pause panel's parts): hidden while they show
  // (their texts would draw over the pages) and shown again when they close.
  std::vector<Ref<GameObject>> openedFrom;

  void start() override;
  void update() override;
  void open();   // shows the panel on its first page
  void close();  // hides it
  void turn(int by);
  static void reflect(Fields<helpPages>& f);

 private:
  void showPage();
};

// A button that opens the help pages.
class helpPagesButton : public Behaviour {
 public:
  Ref<GameObject> pages;  // carries helpPages
  void update() override;
  static void reflect(Fields<helpPagesButton>& f);
};

}  // namespace vetla
