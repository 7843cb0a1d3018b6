/*
 * Provides the two game-over sequences, which complete without any step or wait, and registers
 * them together with their two running flags.
 */
#include "daycycle/playerDead.h"

namespace vetla {

Sequence playerDead::startEndScene() { co_return; }
Sequence playerDead::startEndScene2() { co_return; }

void playerDead::reflect(Fields<playerDead>& f) {
  f.field("endSceneRunning", &playerDead::endSceneRunning);
  f.field("endSceneRunning2", &playerDead::endSceneRunning2);
  f.op("startEndScene", &playerDead::startEndScene);
  f.op("startEndScene2", &playerDead::startEndScene2);
}

VETLA_REGISTER(playerDead);

}  // namespace vetla
