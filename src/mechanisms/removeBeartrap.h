// The removal button: a finger resting on it holds it (the bar fills through seeBearTrap);
// released, the bar drains at one a second.
#pragma once

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/reflect.h"

namespace vetla {

class removeBeartrap : public Behaviour {
 public:
  Ref<UIImage> removeBar;     // the same bar as seeBearTrap's
  bool PressButton = false;   // a finger rests on the button
  Ref<GameObject> rayHolder;  // carries seeBearTrap
  bool seeTrap = false;       // set by seeBearTrap while a trap holding the player is in view
  bool playerTaken = false;   // never set by code: when true nothing happens

  static constexpr float kDrainRate = 1.0f;  // of the bar per second

  void update() override;
  static void reflect(Fields<removeBeartrap>& f);
};

}  // namespace vetla
