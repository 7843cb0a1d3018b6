// What the traps and the weapons tell her, in one place: a knock-out by the shotgun or a dart,
// whether one already holds her, and the long sight she gets on a trapped player. The callers
// name her root (or any part of her); a missing enemy is skipped.
#pragma once

namespace vetla {

class GameObject;

namespace enemy {

// The shotgun's ray met one of her hit volumes: her cycle starts the knock-out.
void shotByGun(GameObject* vetla);
// A dart went into her: her cycle plays the fall and starts the knock-out.
void hitByDart(GameObject* vetla);
// A shotgun or dart knock-out is on her (the sauna's death is not one of these).
bool knockedOutByWeapon(GameObject* vetla);
// Her eye's squared sight range (on the object carrying EnemyEye).
void setSightRange(GameObject* eye, float squaredRange);

}  // namespace enemy
}  // namespace vetla
