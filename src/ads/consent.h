// The consent dialog of the main menu, the start-up requests for adverts, and the two small
// behaviours that put time and sound back to normal in the menu.
//
// "GDPRoption" says whether the question has been answered (0 no, 1 yes); "GDPRconsent" keeps
// the answer (1 accepted, 0 refused). Nothing is asked of the advertising service before the
// first answer, and every request is non-personalised unless the player accepted.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// When the menu starts: the dialog until it has been answered once, and the adverts.
class StartTheApp : public Behaviour {
 public:
  Ref<GameObject> GDPRmenu, menuButtons, optionMenu;
  void start() override;
  // The menu's adverts: the banner shown, an interstitial and a video asked for.
  static void requestAds();
  static void reflect(Fields<StartTheApp>& f);
};

// On the dialog: its two answers.
class CheckingGDPR : public Behaviour {
 public:
  Ref<GameObject> GDPRmenu, menuButtons, optionMenu;
  void AcceptGdprButton();
  void RejectGdprButton();
  static void reflect(Fields<CheckingGDPR>& f);

 private:
  void answer(bool accepted);
};

// The dialog's Accept or Reject button: a touch that ends on it gives the answer.
class consentAnswerButton : public Behaviour {
 public:
  bool accept = false;
  Ref<GameObject> dialog;  // CheckingGDPR
  void update() override;
  static void reflect(Fields<consentAnswerButton>& f);
};

// The privacy option: opens the dialog again; a new answer replaces the old one.
class clickPrivacyOption : public Behaviour {
 public:
  Ref<GameObject> GDPRmenu, menuButtons, optionMenu;
  void update() override;
  static void reflect(Fields<clickPrivacyOption>& f);
};

class LoadVideos : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<LoadVideos>&) {}
};

// While enabled: when the menu (build index 0) has loaded, normal time and sound.
class PlayVideoAds : public Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(Fields<PlayVideoAds>&) {}

 private:
  int listener_ = 0;
};

}  // namespace vetla
