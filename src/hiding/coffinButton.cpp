/*
 * Supplies the indoor coffin's place and sounds to the shared hide-button steps, and reflects the
 * lid fields as well, because hasLid makes those steps turn the lid.
 */
#include "hiding/coffinButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void coffinButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::Coffin) : her.playerLeft(HidingPlace::Coffin);
}
void coffinButton::playInSound(soundEffects& bank) { bank.CoffinIn(); }
void coffinButton::playOutSound(soundEffects& bank) { bank.CoffinUt(); }

void coffinButton::reflect(Fields<coffinButton>& f) {
  reflectBase(f, "inCoffin");
  reflectLid(f);
}

VETLA_REGISTER(coffinButton);

}  // namespace vetla
