// Trigger volumes that belong to moving around the house: the crawl spaces that hide the player
// from her, a volume that hides the crouch button, and a one-shot hint.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class crawlHoleTrigger : public Behaviour {
 public:
  Ref<GameObject> vetla;
  Ref<GameObject> vetlaEyes;
  Ref<GameObject> crouchButton;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<crawlHoleTrigger>& f);
};

// The ventilation duct: a crawl hole that also hides her eyes.
class crawlVentilTrumma : public Behaviour {
 public:
  Ref<GameObject> vetla;
  Ref<GameObject> vetlaEyes;
  Ref<GameObject> crouchButton;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<crawlVentilTrumma>& f);
};

class hideCrouchButton : public Behaviour {
 public:
  Ref<GameObject> crouchButton;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<hideCrouchButton>& f);
};

class NeedToGetOuttrigger : public Behaviour {
 public:
  Ref<GameObject> needToGetOutText;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<NeedToGetOuttrigger>& f);
};

}  // namespace vetla
