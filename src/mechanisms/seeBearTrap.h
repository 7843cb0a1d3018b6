// The player's look at a trap that holds him: while it is in view the removal button shows, and
// while that button is held the bar fills (two seconds from empty); full, the trap comes off
// and he can walk again. Looking away at the floor or at nothing cancels the hold.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

class seeBearTrap : public Behaviour {
 public:
  int layerMask = 256;       // inverted at start: every layer but 8
  Ref<OverlayImage> button;  // the removal button's image (it carries removeBeartrap)
  Ref<UIImage> removeBar;    // the fill bar, 0..1
  Ref<GameObject> SeeRay;    // origin and forward axis of the ray
  bool destroyTrap = false;  // the removal button is being held
  bool playerTaken = false;  // never set by code: when true nothing happens
  Ref<GameObject> player, joystick, crawlButton, allBedButtons;
  AudioClip removeBeartrapSound;

  static constexpr float kRayLength = 5.0f;
  static constexpr float kFillRate = 0.5f;  // of the bar per second

  void start() override;
  void update() override;
  static void reflect(Fields<seeBearTrap>& f);

 private:
  void lookAway();
  void freePlayer(GameObject& trap);
};

}  // namespace vetla
