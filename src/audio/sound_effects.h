// The bank of named one-shot effects: other behaviours hold its object (`soundHolder`) and call
// an operation by name; each plays its clip once at the bank's place.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class soundEffects : public Behaviour {
 public:
  AudioClip PCaught, exitDoorOpen, playerHit, hukaSig, stand, bedNer, bedUpp, manakin, crossbowShoot,
      crossbowLoad, inCoffin, OutCoffin, landSound, landBRSound, fallFloor, placeTavelbit, gunShot, inCar,
      outCar, shotgunLoad, shotgunEmpty, pickUpLoaded;

  void playerCaught() { play(PCaught); }
  void openExitDoor() { play(exitDoorOpen); }
  void playerGetHit() { play(playerHit); }
  void hukarSig() { play(hukaSig); }
  void standUp() { play(stand); }
  void underBed() { play(bedNer); }
  void fromBed() { play(bedUpp); }
  void manakinLook() { play(manakin); }
  void CrossbowShoot() { play(crossbowShoot); }
  void CrossbowLoad() { play(crossbowLoad); }
  void CoffinIn() { play(inCoffin); }
  void CoffinUt() { play(OutCoffin); }
  void playerLandSound() { play(landSound); }
  void playerLandBRSound() { play(landBRSound); }
  void playerFallFloor() { play(fallFloor); }
  void tavelbitPlace() { play(placeTavelbit); }
  void GunShoot() { play(gunShot); }
  void CarIn() { play(inCar); }
  void CarOut() { play(outCar); }
  void loadShotgun() { play(shotgunLoad); }
  void emptyShotgun() { play(shotgunEmpty); }
  void loadedPickup() { play(pickUpLoaded); }

  static void reflect(Fields<soundEffects>& f);

 private:
  // Full volume, in 3D at the bank; nothing limits overlapping plays.
  void play(const AudioClip& clip) { Audio::playClipAtPoint(clip, transform().position(), 1.0f); }
};

}  // namespace vetla
