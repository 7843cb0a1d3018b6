/*
 * Gives the shared hide-button steps bed 2's place in the enemy calls and the under-bed sounds,
 * with the inside view reflected under the name "underBed".
 */
#include "hiding/bedButton2.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void bedButton2::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::Bed2) : her.playerLeft(HidingPlace::Bed2);
}
void bedButton2::playInSound(soundEffects& bank) { bank.underBed(); }
void bedButton2::playOutSound(soundEffects& bank) { bank.fromBed(); }

void bedButton2::reflect(Fields<bedButton2>& f) { reflectBase(f, "underBed"); }

VETLA_REGISTER(bedButton2);

}  // namespace vetla
