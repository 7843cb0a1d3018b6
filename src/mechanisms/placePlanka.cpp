/*
 * Offers the ghost plank and the button while the player stands at the hole, and turns a touch on
 * the button into a request. Nothing here lays the plank: these classes read haveplanka on pickUp
 * and set plankaHighlighted and placeObject there.
 */
#include "mechanisms/placePlanka.h"

#include "interaction/pickUp.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

namespace {
pickUp* handOf(const Ref<GameObject>& holder) { return holder ? holder->getComponent<pickUp>() : nullptr; }
bool isPlayer(Collider& c) { return c.gameObject().compareTag(tags::Player); }
}  // namespace

void placePlanka::seePlayer(bool hint) {
  pickUp* hand = handOf(holdingPlanka);
  if (hand && hand->haveplanka) {
    show(highlightPlanka, true);
    hand->plankaHighlighted = true;
    show(PlaceButton, true);
    return;
  }
  // Also withdraws the ghost if the plank leaves the hand while the player is still inside.
  // PlaceButton is left as it is; this class hides it only on exit.
  show(highlightPlanka, false);
  if (hand) hand->plankaHighlighted = false;
  if (hint && findWithTag(tags::plankawalk) && holeOpen && !startText) {
    // Set before the sequence starts, so coming back during its 6 seconds can't start a second
    // hint.
    startText = true;
    startSequence(showHint());
  }
}

void placePlanka::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) seePlayer(true);
}
// Repeats the check so that a plank taken up inside the volume brings up the offer; the hint needs
// a fresh entry.
void placePlanka::onTriggerStay(Collider& other) {
  if (isPlayer(other)) seePlayer(false);
}
void placePlanka::onTriggerExit(Collider& other) {
  if (!isPlayer(other)) return;
  show(highlightPlanka, false);
  if (pickUp* hand = handOf(holdingPlanka)) hand->plankaHighlighted = false;
  show(PlaceButton, false);
}

Sequence placePlanka::showHint() {
  co_await wait(kHintDelay);
  show(text, true);
  co_await wait(kHintShown);
  show(text, false);
}

void placePlanka::reflect(Fields<placePlanka>& f) {
  f.field("holdingPlanka", &placePlanka::holdingPlanka);
  f.field("highlightPlanka", &placePlanka::highlightPlanka);
  f.field("holeOpen", &placePlanka::holeOpen);
  f.field("startText", &placePlanka::startText);
  f.field("PlaceButton", &placePlanka::PlaceButton);
  f.field("text", &placePlanka::text);
  f.op("showHint", &placePlanka::showHint);
}

void placePlankaHole::update() {
  auto* img = gameObject().getComponent<OverlayImage>();
  pickUp* hand = handOf(handHolder);
  if (!img || !hand) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Began && img->hitTest(t.position)) hand->placeObject = true;
  }
}

void placePlankaHole::reflect(Fields<placePlankaHole>& f) {
  f.field("handHolder", &placePlankaHole::handHolder);
}

void plankaHitSpot::onTriggerEnter(Collider& other) {
  auto* own = gameObject().getComponent<Collider>();
  if (!own) return;
  // The third argument is true for the player alone, so for anything else the pair is set to
  // collide.
  Physics::ignoreCollision(*own, other, isPlayer(other));
}

void plankaHitSpot::reflect(Fields<plankaHitSpot>&) {}

VETLA_REGISTER(placePlanka);
VETLA_REGISTER(placePlankaHole);
VETLA_REGISTER(plankaHitSpot);
}  // namespace vetla
