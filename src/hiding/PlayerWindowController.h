// The jump through the kitchen window: the player's body goes, a camera moves through the
// opening, and he comes back standing on the other side, the ambiences crossing over.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class PlayerWindowController : public Behaviour {
 public:
  Ref<GameObject> player;
  Ref<GameObject> vetla;                  // her root, carrying EnemyAIVetla
  Ref<GameObject> window;                 // plays "WindowOpenClose"
  Ref<GameObject> camIndoor, camOutdoor;  // the moves out ("CamInToOut") and in ("CamOutToIn")
  Ref<GameObject> PlayerOutPos, PlayerInPos;
  Ref<GameObject> crouchButton;
  Ref<GameObject> holeCollider;       // shown while the jump plays
  Ref<GameObject> SoundOut, SoundIn;  // ambience loops (backgroundSound)

  virtual void jumpOut();
  virtual void jumpIn();
  virtual Sequence playerSpawnOutside();
  virtual Sequence playerSpawnInside();
  static void reflect(Fields<PlayerWindowController>& f);

 private:
  Sequence spawnAt(Ref<GameObject> at, float yaw, Ref<GameObject> cam, float after);
};

}  // namespace vetla
