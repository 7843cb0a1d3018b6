// The shotgun table in the garage and the picture frame in the upper hall: standing in front of
// either with one of its parts in hand lays the part on the table or in the frame. The third
// shotgun part shows the assembled gun and a shell on the table; the fourth picture piece lets
// the day start grant the picture's reward.
#pragma once
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
namespace vetla {

class pickUp;

class DeliverShotgunParts : public Behaviour {
 public:
  Ref<GameObject> Player;                                                 // carries pickUp
  bool shotgunPart1 = false, shotgunPart2 = false, shotgunPart3 = false;  // delivered
  Ref<GameObject> shotgunPart1Table, shotgunPart2Table, shotgunPart3Table;
  Ref<GameObject> shotgunPart1Hand, shotgunPart2Hand, shotgunPart3Hand;
  Ref<GameObject> dropObjectButton;
  Ref<GameObject> Shotgun, moreAmmo;
  AudioClip placeObjectSound;

  void onTriggerStay(Collider& other) override;
  static void reflect(Fields<DeliverShotgunParts>& f);
};

class tavelbitTrigger : public Behaviour {
 public:
  Ref<GameObject> checkTavelbitar;  // carries pickUp
  Ref<GameObject> checkTavla;       // carries startNewDay
  Ref<GameObject> tb1Ram, tb2Ram, tb3Ram, tb4Ram;
  Ref<GameObject> tb1Hand, tb2Hand, tb3Hand, tb4Hand;
  Ref<GameObject> dropObjectButton, mittenRing;
  Ref<GameObject> soundHolder;  // carries soundEffects

  void onTriggerStay(Collider& other) override;
  static void reflect(Fields<tavelbitTrigger>& f);
};

}  // namespace vetla
