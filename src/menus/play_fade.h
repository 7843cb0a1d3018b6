// The play button of the main menu (its fade-in, which also brings up Help, Quit and More
// games), the watcher that replays the fade when the button column comes back, and the level
// texts of the difficulty screen.
#pragma once

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class fadeText : public Behaviour {
 public:
  Ref<OverlayImage> text;  // the play button's picture
  float fadeTextSpeed = 1;
  bool buttonReady = false;
  bool scriptReady = false;
  Ref<GameObject> ljudHolder;  // soundEffectsMenu
  Ref<GameObject> difficultyMenu, Menu, helpButton, quitButton, moreGamesButton;
  Ref<GameObject> buttonEffect, playButton;

  void start() override;
  void update() override;
  Sequence StartFade();
  static void reflect(Fields<fadeText>& f);

 private:
  Sequence fadeIn(bool replay);
};

// While the column is shown the play button fades in; set once each time `Menu` comes back.
class checkIfEnabled : public Behaviour {
 public:
  Ref<GameObject> Menu;
  Ref<GameObject> playButton;  // fadeText
  void start() override;
  void update() override;
  static void reflect(Fields<checkIfEnabled>& f);

 private:
  bool wasShown_ = false;
};

// Shows the text of the stored level and greys the fog and lock options on Extreme.
class DiffEasyTextCheck : public Behaviour {
 public:
  Ref<GameObject> diffEasyText, diffHardText, diffNormalText, diffExtremeText;
  Ref<GameObject> originalBock, grayedBock, originalTwoLocksBock, grayedtwoExtraLocks;
  void start() override;
  void update() override;
  static void reflect(Fields<DiffEasyTextCheck>& f);
};

}  // namespace vetla
