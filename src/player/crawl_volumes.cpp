/*
 * Turns the player's entry into and exit from trigger volumes into changes on other objects. Each
 * handler first drops colliders that are not the player's. The two crawl volumes then go through
 * crawlIn and crawlOut, which share the work of telling the enemy's AI and switching the crouch
 * button. The volumes keep no state of their own: what they change lives in the referenced
 * objects, so each exit has to undo its entry.
 */
#include "player/crawl_volumes.h"

#include "daycycle/TextInactivate.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace vetla {

namespace {
// Tests the tag of the collider's own object, so a collider on an untagged child of the player
// does not count.
bool isPlayer(Collider& other) { return other.gameObject().compareTag("Player"); }

// An empty reference is skipped, so a volume may leave its button or eyes unset.
void setShown(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}

// Inside a crawl space she neither sees nor reaches the player; leaving gives sight back to her
// own senses, which is why seePlayer is not set again.
void crawlIn(const Ref<GameObject>& vetla, const Ref<GameObject>& crouchButton) {
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) {
      ai->playerInCrawlHole(true);
      ai->sees(false);
    }
  // Kept outside the lookup: the button hides even when the enemy is gone or has no EnemyAIVetla.
  setShown(crouchButton, false);
}

void crawlOut(const Ref<GameObject>& vetla, const Ref<GameObject>& crouchButton) {
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->playerInCrawlHole(false);
  setShown(crouchButton, true);
}
}  // namespace

void crawlHoleTrigger::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) crawlIn(vetla, crouchButton);
}
void crawlHoleTrigger::onTriggerExit(Collider& other) {
  if (isPlayer(other)) crawlOut(vetla, crouchButton);
}
void crawlHoleTrigger::reflect(Fields<crawlHoleTrigger>& f) {
  f.field("vetla", &crawlHoleTrigger::vetla);
  f.field("vetlaEyes", &crawlHoleTrigger::vetlaEyes);
  f.field("crouchButton", &crawlHoleTrigger::crouchButton);
}

void crawlVentilTrumma::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  crawlIn(vetla, crouchButton);
  setShown(vetlaEyes, false);
}
void crawlVentilTrumma::onTriggerExit(Collider& other) {
  if (!isPlayer(other)) return;
  crawlOut(vetla, crouchButton);
  setShown(vetlaEyes, true);
}
void crawlVentilTrumma::reflect(Fields<crawlVentilTrumma>& f) {
  f.field("vetla", &crawlVentilTrumma::vetla);
  f.field("vetlaEyes", &crawlVentilTrumma::vetlaEyes);
  f.field("crouchButton", &crawlVentilTrumma::crouchButton);
}

void hideCrouchButton::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) setShown(crouchButton, false);
}
void hideCrouchButton::onTriggerExit(Collider& other) {
  if (isPlayer(other)) setShown(crouchButton, true);
}
void hideCrouchButton::reflect(Fields<hideCrouchButton>& f) {
  f.field("crouchButton", &hideCrouchButton::crouchButton);
}

void NeedToGetOuttrigger::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  if (GameObject* text = needToGetOutText.get()) {
    text->setActive(true);
    if (auto* run = text->getComponent<TextInactivate>()) run->travelDown = true;
  }
  // The object is freed at the end of the frame, so this handler can still finish. An empty text
  // reference uses the volume up too.
  destroy(&gameObject());  // the hint shows once
}
void NeedToGetOuttrigger::reflect(Fields<NeedToGetOuttrigger>& f) {
  f.field("needToGetOutText", &NeedToGetOuttrigger::needToGetOutText);
}

VETLA_REGISTER(crawlHoleTrigger);
VETLA_REGISTER(crawlVentilTrumma);
VETLA_REGISTER(hideCrouchButton);
VETLA_REGISTER(NeedToGetOuttrigger);

}  // namespace vetla
