#include "enemies/EnemyEye.h"

#include "enemies/EnemyAIVetla.h"
#include "enemies/vetla_volumes.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "player/player_crawl.h"

namespace vetla {

// Results are squared distances: on the default difficulty an uncovered player gives 700, about
// 26.5 units, while one who crouches and hides gives 300, about 17.3.
float EnemyEye::rangeFor(bool crouching, bool hiding, int diffData) {
  const int cover = (crouching ? 1 : 0) + (hiding ? 1 : 0);  // 2 both, 1 either, 0 neither
  switch (diffData) {
    case 2:
    case 3:
      return cover == 2 ? 400.0f : cover == 1 ? 600.0f : 800.0f;
    case 1:
      return cover == 2 ? 100.0f : cover == 1 ? 150.0f : 200.0f;
    default:
      return cover == 2 ? 300.0f : cover == 1 ? 500.0f : 700.0f;
  }
}

void EnemyEye::start() {
  layerMask = ~layerMask;
  if (!cam) cam = gameObject().getComponent<Camera>();
  // The first frame replaces this; until then Hard starts a little further.
  seeRange = Settings::getInt(keys::DiffData) == 2 ? 250.0f : 200.0f;
}

// The behaviours are cached as weak handles, so a step costs no component search.
EnemyAIVetla* EnemyEye::her() {
  if (EnemyAIVetla* ai = her_.get(); ai && vetla && &ai->gameObject() == vetla.get()) return ai;
  her_ = vetla ? vetla->getComponent<EnemyAIVetla>() : nullptr;
  close_ = vetla ? vetla->getComponentInChildren<vetlaSeePlayerTrigger>(true) : nullptr;
  return her_.get();
}

playerCrawl* EnemyEye::crouch() {
  if (playerCrawl* c = crouch_.get(); c && playerCrouch && &c->gameObject() == playerCrouch.get()) return c;
  crouch_ = playerCrouch ? playerCrouch->getComponent<playerCrawl>() : nullptr;
  return crouch_.get();
}

void EnemyEye::update() { see(); }

void EnemyEye::see() {
  EnemyAIVetla* ai = her();
  Camera* c = cam.get();
  GameObject* eye = myTransform ? myTransform.get() : &gameObject();
  GameObject* goal = target.get();
  if (!ai || !c || !goal) return;

  const Vec3 from = eye->transform().position();
  const Vec3 to = goal->transform().position();
  const Vec3 view = c->worldToViewportPoint(to);
  const float d2 = (to - from).sqrLength();

  playerCrawl* pc = crouch();
  seeRange = rangeFor(pc && pc->PlayerHukarSig, ai->playerHiding, Settings::getInt(keys::DiffData));

  // A player who has touched her and stands in her close-sight volume is that volume's to
  // judge: from here her eye would clear the sight the volume set after the physics step.
  if (vetlaSeePlayerTrigger* close = close_.get(); close && close->holdsPlayer()) return;

  RaycastHit hit;
  if (!Physics::linecast(from, to, hit, layerMask)) return;
  if (hit.gameObject()->name() != "PlayerEye") {
    ai->sees(false);
    return;
  }
  // Out of range she keeps whatever she last decided: a player she sees stays seen.
  if (d2 >= seeRange) return;
  if (view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1 && view.z > 0) {
    if (!ai->playerInPrison && !ai->playerInHole) ai->sees(true);
  } else {
    ai->sees(false);
  }
}

void EnemyEye::reflect(Fields<EnemyEye>& f) {
  f.field("layerMask", &EnemyEye::layerMask);
  f.field("myTransform", &EnemyEye::myTransform);
  f.field("target", &EnemyEye::target);
  f.field("cam", &EnemyEye::cam);
  f.field("vetla", &EnemyEye::vetla);
  f.field("seeRange", &EnemyEye::seeRange);
  f.field("playerCrouch", &EnemyEye::playerCrouch);
}

VETLA_REGISTER(EnemyEye);

}  // namespace vetla
