/*
 * Passes weapon hits and a new sight range on to her, skipping the call when the named object
 * leads to no enemy or carries no eye.
 */
#include "enemies/vetla_hits.h"

#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "noise/noise_marker.h"

namespace vetla::enemy {

void shotByGun(GameObject* vetla) {
  if (EnemyAIVetla* her = noise::enemyOf(vetla)) her->shotByGun();
}

void hitByDart(GameObject* vetla) {
  if (EnemyAIVetla* her = noise::enemyOf(vetla)) her->shotByArrow();
}

bool knockedOutByWeapon(GameObject* vetla) {
  EnemyAIVetla* her = noise::enemyOf(vetla);
  return her && (her->hitByArrow || her->hitByGun);
}

void setSightRange(GameObject* eye, float squaredRange) {
  if (!eye) return;
  // Squared, so a reach of 20 is passed as 400.
  if (auto* e = eye->getComponent<EnemyEye>()) e->seeRange = squaredRange;
}

}  // namespace vetla::enemy
