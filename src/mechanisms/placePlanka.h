// The plank over the hole in the rotten floor. The volume round the hole shows a ghost plank and
// the place button while the player stands in it with the loose plank in hand (the hand lays the
// plank when the button is pressed); without the plank, once the floor has broken, a hint says a
// plank would bridge it (once per game). A volume on the plank's line lets the player's body
// pass through whatever else would stop him there.
#pragma once
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
namespace vetla {

class placePlanka : public Behaviour {
 public:
  Ref<GameObject> holdingPlanka;  // carries pickUp
  Ref<GameObject> highlightPlanka, PlaceButton;
  bool holeOpen = false;   // the floor has broken
  bool startText = false;  // the hint has been shown
  Ref<GameObject> text;
  static constexpr float kHintDelay = 3.0f, kHintShown = 3.0f;

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  virtual Sequence showHint();
  static void reflect(Fields<placePlanka>& f);

 private:
  // The enter and stay rule; `hint` on enter only.
  void seePlayer(bool hint);
};

// The place button: a touch beginning on it asks the hand to lay the plank.
class placePlankaHole : public Behaviour {
 public:
  Ref<GameObject> handHolder;  // carries pickUp
  void update() override;
  static void reflect(Fields<placePlankaHole>& f);
};

// On the laid plank's line: the player's body is let through it, anything else is not.
class plankaHitSpot : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<plankaHitSpot>& f);
};

}  // namespace vetla
