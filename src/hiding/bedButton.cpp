/*
 * Fills in the shared hide-button steps for bed 1, reporting HidingPlace::Bed1 to the enemy and
 * playing the under-bed sounds; start resets the picture when an image is found, and the flag
 * regardless.
 */
#include "hiding/bedButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void bedButton::start() {
  if (OverlayImage* img = image()) img->texture = hideTexture;
  PlayerHiding = false;
}

void bedButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  hiding ? her.playerHid(HidingPlace::Bed1) : her.playerLeft(HidingPlace::Bed1);
}
void bedButton::playInSound(soundEffects& bank) { bank.underBed(); }
void bedButton::playOutSound(soundEffects& bank) { bank.fromBed(); }

void bedButton::reflect(Fields<bedButton>& f) { reflectBase(f, "underBed"); }

VETLA_REGISTER(bedButton);

}  // namespace vetla
