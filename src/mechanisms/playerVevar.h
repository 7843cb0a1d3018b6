// The well. The hand fits the crank; then, while the player looks at the fitted crank and holds
// the crank button, the crank and the drum turn, the rope winds up and the crank creaks; the
// rope's end stop ends the winding for good, with the bucket (and what it holds) at the top.
#pragma once
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
namespace vetla {

class playerVevar : public Behaviour {
 public:
  int layerMask = 256;  // inverted at start: every layer but 8
  bool playerHoldButton = false;
  Ref<GameObject> brunnsVevButton;
  Ref<GameObject> doorRay;  // where the look ray starts; its forward axis is the ray's direction
  bool playerTaken = false;
  Ref<GameObject> rope, winch;
  bool noMoreVev = false;      // the rope has reached its end
  bool vevInPlace = false;     // the crank has been fitted (by the hand)
  Ref<GameObject> brunnsLjud;  // carries vevarBrunnLjud
  static constexpr float kRayLength = 4.0f, kDegreesPerFrame = 2.5f, kRopeSpeed = 0.5f;

  void start() override;
  void update() override;
  static void reflect(Fields<playerVevar>& f);
};

// The crank button: a resting touch on it holds it; a touch ending on it lets go.
class vevaBrunnsVev : public Behaviour {
 public:
  Ref<GameObject> brunnsVevScriptHolder;  // carries playerVevar
  Ref<GameObject> brunnsLjud;             // carries vevarBrunnLjud
  void update() override;
  static void reflect(Fields<vevaBrunnsVev>& f);
};

// The creaking loop while the crank turns.
class vevarBrunnLjud : public Behaviour {
 public:
  AudioClip vevLjud;
  bool PlayerVevar = false;  // cranking is going on
  bool soundPlaying = false;
  void update() override;
  void vevar();
  void vevarInte();
  static void reflect(Fields<vevarBrunnLjud>& f);

 private:
  AudioSource* source() const;
};

// On the rope's end: the bucket's stop reaching it ends the winding.
class stopRopeTrigger : public Behaviour {
 public:
  Ref<GameObject> vevaHolder;  // carries playerVevar
  Ref<GameObject> vev;         // the fitted crank
  Ref<GameObject> vevButton;
  Ref<GameObject> brunnsLjud;  // carries vevarBrunnLjud
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<stopRopeTrigger>& f);
};

}  // namespace vetla
