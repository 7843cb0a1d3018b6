#include "hiding/coffinButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void coffinButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  const HidingPlace place = backyard ? HidingPlace::CoffinBackyard : HidingPlace::Coffin;
  hiding ? her.playerHid(place) : her.playerLeft(place);
}
void coffinButton::playInSound(soundEffects& bank) { bank.CoffinIn(); }
void coffinButton::playOutSound(soundEffects& bank) { bank.CoffinUt(); }

void coffinButton::reflect(Fields<coffinButton>& f) {
  reflectBase(f, "inCoffin");
  reflectLid(f);
  f.field("backyard", &coffinButton::backyard);
}

VETLA_REGISTER(coffinButton);
VETLA_REGISTER_ALIAS(coffinButton, coffinButtonBackyard, backyard, true);

}  // namespace vetla
