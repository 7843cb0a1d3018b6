/*
 * Supplies the backyard coffin's place to the shared hide-button steps, so the enemy can tell it
 * from the indoor one; the sounds and the reflected lid fields are the same for both.
 */
#include "hiding/coffinButtonBackyard.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void coffinButtonBackyard::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::CoffinBackyard) : her.playerLeft(HidingPlace::CoffinBackyard);
}
void coffinButtonBackyard::playInSound(soundEffects& bank) { bank.CoffinIn(); }
void coffinButtonBackyard::playOutSound(soundEffects& bank) { bank.CoffinUt(); }

void coffinButtonBackyard::reflect(Fields<coffinButtonBackyard>& f) {
  reflectBase(f, "inCoffin");
  reflectLid(f);
}

VETLA_REGISTER(coffinButtonBackyard);

}  // namespace vetla
