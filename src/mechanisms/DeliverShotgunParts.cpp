/*
 * Moves what the player carries to its place while he stands in a trigger volume. Both handlers
 * read the held flags on his pickUp, clear the one they serve and swap the object in the hand for
 * the one on display. DeliverShotgunParts keeps its own delivered flags and ends by showing the
 * whole gun, while tavelbitTrigger writes its progress to startNewDay.
 */
#include "mechanisms/DeliverShotgunParts.h"

#include "audio/sound_effects.h"
#include "daycycle/startNewDay.h"
#include "interaction/pickUp.h"
#include "platform/physics.h"
#include "platform/tags.h"

namespace vetla {

// Runs repeatedly while he stays inside, so a part taken up there needs no new entry. Clearing the
// held flag keeps the next call from delivering the same part again.
void DeliverShotgunParts::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  pickUp* hand = on<pickUp>(Player);
  if (!hand) return;
  struct Part {
    bool pickUp::*held;
    bool* delivered;
    Ref<GameObject>* table;
    Ref<GameObject>* inHand;
  };
  // Each row ties a held flag to its delivered flag and its two objects. The pointers reach the
  // members themselves, so the loop's writes outlast this call.
  const Part parts[] = {
      {&pickUp::havegunDel1, &shotgunPart1, &shotgunPart1Table, &shotgunPart1Hand},
      {&pickUp::havegunDel2, &shotgunPart2, &shotgunPart2Table, &shotgunPart2Hand},
      {&pickUp::havegunDel3, &shotgunPart3, &shotgunPart3Table, &shotgunPart3Hand},
  };
  for (const Part& p : parts) {
    if (!(hand->*p.held)) continue;
    show(*p.table, true);
    show(*p.inHand, false);
    show(dropObjectButton, false);
    hand->*p.held = false;
    *p.delivered = true;
    // With no clip set the delivery still counts, only silently.
    if (!placeObjectSound.empty()) {
      if (auto* src = gameObject().getComponent<AudioSource>())
        src->playOneShot(placeObjectSound);
      else
        Audio::playClipAtPoint(placeObjectSound, transform().position());
    }
    // Tested after each delivery, so the order of the parts doesn't matter: with 3 and 1 already
    // down, laying 2 makes all three true. The loose parts, the one just shown included, then give
    // way to the whole gun.
    if (shotgunPart1 && shotgunPart2 && shotgunPart3) {
      show(Shotgun, true);
      show(moreAmmo, true);
      for (Ref<GameObject>* t : {&shotgunPart1Table, &shotgunPart2Table, &shotgunPart3Table}) show(*t, false);
    }
  }
}

void DeliverShotgunParts::reflect(Fields<DeliverShotgunParts>& f) {
  f.field("Player", &DeliverShotgunParts::Player);
  f.field("shotgunPart1", &DeliverShotgunParts::shotgunPart1);
  f.field("shotgunPart2", &DeliverShotgunParts::shotgunPart2);
  f.field("shotgunPart3", &DeliverShotgunParts::shotgunPart3);
  f.field("shotgunPart1Table", &DeliverShotgunParts::shotgunPart1Table);
  f.field("shotgunPart2Table", &DeliverShotgunParts::shotgunPart2Table);
  f.field("shotgunPart3Table", &DeliverShotgunParts::shotgunPart3Table);
  f.field("shotgunPart1Hand", &DeliverShotgunParts::shotgunPart1Hand);
  f.field("shotgunPart2Hand", &DeliverShotgunParts::shotgunPart2Hand);
  f.field("shotgunPart3Hand", &DeliverShotgunParts::shotgunPart3Hand);
  f.field("dropObjectButton", &DeliverShotgunParts::dropObjectButton);
  f.field("Shotgun", &DeliverShotgunParts::Shotgun);
  f.field("moreAmmo", &DeliverShotgunParts::moreAmmo);
  f.field("placeObjectSound", &DeliverShotgunParts::placeObjectSound);
}

// Unlike the shotgun table, which lays down all held parts in one call, this stops after the
// first: with 2 and 4 held, this call places 2 and a later one 4.
void tavelbitTrigger::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  pickUp* hand = on<pickUp>(checkTavelbitar);
  if (!hand) return;
  auto* day = on<startNewDay>(checkTavla);
  struct Piece {
    bool pickUp::*held;
    bool startNewDay::*placed;
    Ref<GameObject>* frame;
    Ref<GameObject>* inHand;
  };
  const Piece pieces[] = {
      {&pickUp::havetb1, &startNewDay::tavelbit1, &tb1Ram, &tb1Hand},
      {&pickUp::havetb2, &startNewDay::tavelbit2, &tb2Ram, &tb2Hand},
      {&pickUp::havetb3, &startNewDay::tavelbit3, &tb3Ram, &tb3Hand},
      {&pickUp::havetb4, &startNewDay::tavelbit4, &tb4Ram, &tb4Hand},
  };
  // One piece a frame, the first held in the order 1 to 4.
  for (const Piece& p : pieces) {
    if (!(hand->*p.held)) continue;
    hand->*p.held = false;
    // Without a startNewDay the piece still goes into the frame, but its placed flag isn't set.
    if (day) day->*p.placed = true;
    show(*p.frame, true);
    show(*p.inHand, false);
    show(dropObjectButton, false);
    show(mittenRing, false);
    if (auto* bank = on<soundEffects>(soundHolder)) bank->tavelbitPlace();
    return;
  }
}

void tavelbitTrigger::reflect(Fields<tavelbitTrigger>& f) {
  f.field("checkTavelbitar", &tavelbitTrigger::checkTavelbitar);
  f.field("checkTavla", &tavelbitTrigger::checkTavla);
  f.field("tb1Ram", &tavelbitTrigger::tb1Ram);
  f.field("tb2Ram", &tavelbitTrigger::tb2Ram);
  f.field("tb3Ram", &tavelbitTrigger::tb3Ram);
  f.field("tb4Ram", &tavelbitTrigger::tb4Ram);
  f.field("tb1Hand", &tavelbitTrigger::tb1Hand);
  f.field("tb2Hand", &tavelbitTrigger::tb2Hand);
  f.field("tb3Hand", &tavelbitTrigger::tb3Hand);
  f.field("tb4Hand", &tavelbitTrigger::tb4Hand);
  f.field("dropObjectButton", &tavelbitTrigger::dropObjectButton);
  f.field("mittenRing", &tavelbitTrigger::mittenRing);
  f.field("soundHolder", &tavelbitTrigger::soundHolder);
}

VETLA_REGISTER(DeliverShotgunParts);
VETLA_REGISTER(tavelbitTrigger);
}  // namespace vetla
