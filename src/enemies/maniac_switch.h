// The second pursuer's option and where it meets the house: the options switch in the menu,
// the game controller's switch that lets him walk with her each day, and the wardrobes' word
// to him that the player climbed in.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

// In the menu's options: the "second pursuer" row, stored under "maniacOnOff" (0 off, the
// default; 1 on). Works as the fog switch does.
class ManiacOnOff : public Behaviour {
 public:
  bool maniacOnOff = false;
  Ref<OverlayImage> OnOffButton;
  std::string OnTexture, OffTexture;
  void start() override;
  void update() override;
  static void reflect(Fields<ManiacOnOff>& f);
};

// On the game controller. With the option off his rig stays hidden for the whole game (none of
// his behaviours ever start) and this switch turns itself off at start. With it on, he is shown
// and starts his day whenever her day starts (the day opening switches her behaviour on), and
// is put back and hidden when her day ends (the day end switches it off).
class secondPursuer : public Behaviour {
 public:
  Ref<GameObject> maniac;  // his root, carrying AIfollow (hidden at load)
  Ref<GameObject> vetla;   // her root, carrying EnemyAIVetla
  bool pursuerOn = false;  // the option as read at start

  void start() override;
  void update() override;
  static void reflect(Fields<secondPursuer>& f);

 private:
  bool hunting_ = false;
};

// A second behaviour on a wardrobe's hiding volume: tells him the player climbed in or out.
class maniacLockerTrigger : public Behaviour {
 public:
  Ref<GameObject> maniac;      // his root
  Ref<GameObject> lockerDoor;  // the wardrobe's door
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<maniacLockerTrigger>& f);
};

}  // namespace vetla
