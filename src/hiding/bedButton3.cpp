/*
 * Gives the shared hide-button steps bed 3's place in the enemy calls and the under-bed sounds;
 * the view is wired as "underBed", as on the other beds.
 */
#include "hiding/bedButton3.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void bedButton3::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::Bed3) : her.playerLeft(HidingPlace::Bed3);
}
void bedButton3::playInSound(soundEffects& bank) { bank.underBed(); }
void bedButton3::playOutSound(soundEffects& bank) { bank.fromBed(); }

void bedButton3::reflect(Fields<bedButton3>& f) { reflectBase(f, "underBed"); }

VETLA_REGISTER(bedButton3);

}  // namespace vetla
