/*
 * Supplies the car's place and its in and out sounds to the shared hide-button steps; no lid
 * fields are reflected, since the car keeps the base hasLid, which is false.
 */
#include "hiding/insideCarButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void insideCarButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::Car) : her.playerLeft(HidingPlace::Car);
}
void insideCarButton::playInSound(soundEffects& bank) { bank.CarIn(); }
void insideCarButton::playOutSound(soundEffects& bank) { bank.CarOut(); }

void insideCarButton::reflect(Fields<insideCarButton>& f) { reflectBase(f, "inCoffin"); }

VETLA_REGISTER(insideCarButton);

}  // namespace vetla
