// The crouch button: each touch that ends on it toggles between standing and crouching.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

class playerCrawl : public Behaviour {
 public:
  Ref<GameObject> player;
  Ref<GameObject> playerHead;
  Ref<GameObject> soundHolder;
  bool PlayerHukarSig = false;
  std::string standTexture;
  std::string crouchTexture;
  Ref<OverlayImage> button;

  void update() override;
  // Forces the standing posture from either state; tests no headroom.
  void standUp();
  // The same posture without the stand-up sound: the morning has him up and standing.
  void standPosture();
  void crouch();
  static void reflect(Fields<playerCrawl>& f);
};

}  // namespace vetla
