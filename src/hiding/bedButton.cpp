/*
 * Fills in bed 1's flags and sounds for the shared hide button.
 */
#include "hiding/bedButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"

namespace vetla {

void bedButton::start() {
  if (OverlayImage* img = image()) img->texture = hideTexture;
  PlayerHiding = false;
}

// The first flag is shared by the three beds, the second names this one; both change together on
// entering and leaving.
void bedButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  her.playerHidingUnderBed = hiding;
  her.hidingUnderBed1 = hiding;
}
void bedButton::playInSound(soundEffects& bank) { bank.underBed(); }
void bedButton::playOutSound(soundEffects& bank) { bank.fromBed(); }

void bedButton::reflect(Fields<bedButton>& f) { reflectBase(f, "underBed"); }

VETLA_REGISTER(bedButton);

}  // namespace vetla
