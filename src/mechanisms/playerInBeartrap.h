// On the game controller: the two blood overlays. The trap's (a trap closing on the player)
// fades out over about 24 s; the hit's (her blow, the door's finger trap, a deadly fall) over
// about 6 s.
#pragma once

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class playerInBeartrap : public Behaviour {
 public:
  Ref<OverlayImage> bloodScreen, bloodScreenHit;              // the two overlay images
  Ref<GameObject> bloodScreenTexture, bloodScreenHitTexture;  // their objects
  bool bloodON = false;                                       // the trap overlay is fading
  bool bloodHitON = false;                                    // the hit overlay is fading

  static constexpr float kTrapFadeRate = 0.02f;  // alpha per second
  static constexpr float kHitFadeRate = 0.08f;
  static constexpr float kGoneBelow = 0.02f;

  void update() override;
  virtual void playerStuck();
  virtual void playerHit();
  static void reflect(Fields<playerInBeartrap>& f);
};

}  // namespace vetla
