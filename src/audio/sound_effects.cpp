/*
 * Ties text names to the bank's clips and to the operations that play them. Data fills the clips
 * through the field names, and a call by operation name ends in the shared play function with the
 * matching clip. The names are plain strings, so the compiler won't notice if one no longer
 * matches its users.
 */
#include "audio/sound_effects.h"

namespace vetla {

void soundEffects::reflect(Fields<soundEffects>& f) {
  // Clip and operation names don't follow one pattern: playerCaught plays PCaught, underBed plays
  // bedNer and fromBed plays bedUpp.
  f.field("PCaught", &soundEffects::PCaught);
  f.field("exitDoorOpen", &soundEffects::exitDoorOpen);
  f.field("playerHit", &soundEffects::playerHit);
  f.field("hukaSig", &soundEffects::hukaSig);
  f.field("stand", &soundEffects::stand);
  f.field("bedNer", &soundEffects::bedNer);
  f.field("bedUpp", &soundEffects::bedUpp);
  f.field("manakin", &soundEffects::manakin);
  // Differs from the operation CrossbowShoot in the case of one letter, so exact spelling matters;
  // the loading pair is the same.
  f.field("crossbowShoot", &soundEffects::crossbowShoot);
  f.field("crossbowLoad", &soundEffects::crossbowLoad);
  f.field("inCoffin", &soundEffects::inCoffin);
  f.field("OutCoffin", &soundEffects::OutCoffin);
  f.field("landSound", &soundEffects::landSound);
  f.field("landBRSound", &soundEffects::landBRSound);
  f.field("fallFloor", &soundEffects::fallFloor);
  f.field("placeTavelbit", &soundEffects::placeTavelbit);
  f.field("gunShot", &soundEffects::gunShot);
  f.field("inCar", &soundEffects::inCar);
  f.field("outCar", &soundEffects::outCar);
  f.field("shotgunLoad", &soundEffects::shotgunLoad);
  f.field("shotgunEmpty", &soundEffects::shotgunEmpty);
  f.field("pickUpLoaded", &soundEffects::pickUpLoaded);
  // A new effect needs a clip member and a method in the class, plus a field line and an op line
  // here.
  f.op("playerCaught", &soundEffects::playerCaught);
  f.op("openExitDoor", &soundEffects::openExitDoor);
  f.op("playerGetHit", &soundEffects::playerGetHit);
  f.op("hukarSig", &soundEffects::hukarSig);
  f.op("standUp", &soundEffects::standUp);
  f.op("underBed", &soundEffects::underBed);
  f.op("fromBed", &soundEffects::fromBed);
  f.op("manakinLook", &soundEffects::manakinLook);
  f.op("CrossbowShoot", &soundEffects::CrossbowShoot);
  f.op("CrossbowLoad", &soundEffects::CrossbowLoad);
  f.op("CoffinIn", &soundEffects::CoffinIn);
  f.op("CoffinUt", &soundEffects::CoffinUt);
  f.op("playerLandSound", &soundEffects::playerLandSound);
  f.op("playerLandBRSound", &soundEffects::playerLandBRSound);
  f.op("playerFallFloor", &soundEffects::playerFallFloor);
  f.op("tavelbitPlace", &soundEffects::tavelbitPlace);
  f.op("GunShoot", &soundEffects::GunShoot);
  f.op("CarIn", &soundEffects::CarIn);
  f.op("CarOut", &soundEffects::CarOut);
  f.op("loadShotgun", &soundEffects::loadShotgun);
  f.op("emptyShotgun", &soundEffects::emptyShotgun);
  f.op("loadedPickup", &soundEffects::loadedPickup);
}

VETLA_REGISTER(soundEffects);

}  // namespace vetla
