/*
 * Runs the player's hand: each frame a ray finds what he looks at, prompts are shown for it, and a
 * pending press either takes an item or works a fixture. One table maps an item's tag to its
 * model, prefab, flag, text and sound fields, so taking, swapping and dropping share the same
 * code. PickUp, dropObject and placeObject are press flags; the two touch classes at the end set
 * the first two. Fixtures report to other behaviours, chiefly CheckExitDoor, and many give up
 * their tag when done, which takes them out of later looks.
 */
#include "interaction/pickUp.h"

#include <string>

#include "audio/sound_effects.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "exitdoor/CheckExitDoor.h"
#include "mechanisms/giljotinTrigger.h"
#include "mechanisms/playerVevar.h"
#include "mechanisms/prisonDoorOpenClose.h"
#include "mechanisms/skruvplatta.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

namespace {

// Longer than the 4.0 of the door button's ray in openDoors.cpp: something between 4 and 5 units
// away can be picked up but not opened.
constexpr float kRayLength = 5.0f;
constexpr float kHintSeconds = 3.0f;

using P = pickUp;
using IR = ItemRule;

// Tag -> the hand's fields, in the order the designers list the items.
constexpr ItemKind kCatalogue[] = {
    {"avbitare", &P::avbitare, &P::newAvbitare, &P::haveAvbitare, &P::AvbitarTongText, &P::plockaUppObject,
     IR::Plain},
    {"hammer", &P::hammare, &P::newHammare, &P::haveHammare, &P::hammerText, &P::plockaUppObject, IR::Plain},
    {"vas", &P::vas, &P::newvas, &P::havevas, nullptr, &P::plockaUppObject, IR::Plain},
    {"vas2", &P::vas2, &P::newvas2, &P::havevas2, nullptr, &P::plockaUppObject, IR::Plain},
    {"safekey", &P::safeKey, &P::newsafeKey, &P::havesafeKey, &P::safeKeyText, &P::plockaUppNyckel,
     IR::Plain},
    {"exitkey", &P::exitKey, &P::newexitKey, &P::haveexitKey, &P::HusnyckelText, &P::plockaUppNyckel,
     IR::Plain},
    {"hanglockkey", &P::hanglockKey, &P::newhanglockKey, &P::havehanglockKey, &P::hangLockKeyText,
     &P::plockaUppNyckel, IR::Plain},
    {"dpadlockCode", &P::padlockCode, &P::newpadlockCode, &P::havepadlockCode, &P::padlockCodeText,
     &P::plockaUppObject, IR::Plain},
    {"armborst", &P::armborst, &P::newarmborst, &P::havearmborst, &P::CrossbowText, &P::plockaUppCrossbow,
     IR::Crossbow},
    {"arrow", nullptr, &P::newArrow, &P::haveArrow, &P::TranquilizerDartText, &P::plockaUppObject, IR::Arrow},
    {"weaponkey", &P::weaponKey, &P::newweaponKey, &P::haveweaponKey, &P::weaponKeyText, &P::plockaUppObject,
     IR::Plain},
    {"screwdriver", &P::screwdriver, &P::newscrewdriver, &P::havescrewdriver, &P::screwdriverText,
     &P::plockaUppObject, IR::Plain},
    {"plankawalk", &P::planka, &P::newplanka, &P::haveplanka, &P::plankText, &P::plockaUppObject, IR::Plank},
    {"battery", &P::battery, &P::newbattery, &P::havebattery, &P::batteryText, &P::plockaUppObject,
     IR::Plain},
    {"tb1", &P::tb1, &P::newtb1, &P::havetb1, &P::tavelbitText, &P::plockaUppObject, IR::Plain},
    {"tb2", &P::tb2, &P::newtb2, &P::havetb2, &P::tavelbitText, &P::plockaUppObject, IR::Plain},
    {"tb3", &P::tb3, &P::newtb3, &P::havetb3, &P::tavelbitText, &P::plockaUppObject, IR::Plain},
    {"tb4", &P::tb4, &P::newtb4, &P::havetb4, &P::tavelbitText, &P::plockaUppObject, IR::Plain},
    {"playhousekey", &P::playhouseKey, &P::newplayhouseKey, &P::haveplayhouseKey, &P::playhouseKeyText,
     &P::plockaUppNyckel, IR::Plain},
    {"melon", &P::melon, &P::newmelon, &P::havemelon, &P::melonText, &P::plockaUppObject, IR::Melon},
    {"teddy", &P::teddy, &P::newteddy, &P::haveteddy, &P::teddyText, &P::pickUpTeddy, IR::Teddy},
    {"kugg1", &P::kugg1, &P::newkugg1, &P::havekugg1, &P::cogwheelText, &P::plockaUppObject, IR::Plain},
    {"kugg2", &P::kugg2, &P::newkugg2, &P::havekugg2, &P::cogwheelText, &P::plockaUppObject, IR::Plain},
    {"message", &P::message, &P::newmessage, &P::havemessage, nullptr, &P::plockaUppObject, IR::Plain},
    {"brunnsvevpickup", &P::brunnsvev, &P::newbrunnsvev, &P::havebrunnsvev, &P::winchhandleText,
     &P::plockaUppObject, IR::Plain},
    {"shotgun", &P::oldShotgun, &P::newoldShotgun, &P::haveoldShotgun, &P::ShotgunText, &P::plockaUppObject,
     IR::Shotgun},
    {"ammo", nullptr, nullptr, &P::oldShotgunLoaded, &P::AmmoText, &P::plockaUppObject, IR::Ammo},
    {"shotgunp1", &P::gunDel1, &P::newgunDel1, &P::havegunDel1, &P::PartOfShotgunText, &P::plockaUppObject,
     IR::Plain},
    {"shotgunp2", &P::gunDel2, &P::newgunDel2, &P::havegunDel2, &P::PartOfShotgunText, &P::plockaUppObject,
     IR::Plain},
    {"shotgunp3", &P::gunDel3, &P::newgunDel3, &P::havegunDel3, &P::PartOfShotgunText, &P::plockaUppObject,
     IR::Plain},
    {"carkey", &P::carKey, &P::newcarKey, &P::havecarKey, &P::carKeyText, &P::plockaUppObject, IR::Plain},
};

// Each tag here has a branch in seeTarget(). A new branch needs its tag added, or look() never
// reaches it; a tag with no branch would show the button and swallow the press.
constexpr const char* kTargets[] = {
    "bluekabel",  "bluekabelcellar", "bluekabelvind", "planka",           "plankavind", "exitdoor",
    "hanglock",   "phpadlock",       "dpadlock",      "batteryholder",    "safedoor",   "vapenskopdoor",
    "tavelbitar", "screw1",          "screw2",        "screwout1",        "screwout2",  "screwout3",
    "screwout4",  "camera",          "giljocutarea",  "stortkugg",        "brunn",      "spak",
    "lockmotor",  "sprint1",         "sprint2",       "prisondoorlocked",
};

// Every need and info text, which the hint timer hides.
constexpr Ref<GameObject> pickUp::*kHintTexts[] = {
    &P::ShotgunLoadedText,        &P::NeedShotgunText,      &P::NeedCrossbowText,
    &P::somethingInsideMelonText, &P::NeedhangLockKeyText,  &P::NeedpadlockCodeText,
    &P::NeedhammerText,           &P::NeedsafeKeyText,      &P::NeedAvbitarTongText,
    &P::NeedHusnyckelText,        &P::NeedweaponKeyText,    &P::NeedscrewdriverText,
    &P::NeedbatteryText,          &P::NeedplayhouseKeyText, &P::cutThingsHereText,
    &P::NeedWinchhandleText,      &P::NeedFindSwitchText,   &P::missinTavelbitarText,
    &P::NeedcarKeyText,           &P::CantopenDoorYetText,  &P::SomethingMissingHereText,
};

void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

template <class T>
T* on(const Ref<GameObject>& o) {
  return o ? o->getComponent<T>() : nullptr;
}

void playClip(GameObject* o, const char* clip) {
  if (!o) return;
  if (auto* a = o->getComponent<Animation>()) a->play(clip);
}

// A body the player's blow or key lets go: no longer kinematic, it falls (or swings).
void release(GameObject* o) {
  if (!o) return;
  // A part may have no body of its own; its collider then leads to the body it is attached to.
  Rigidbody* body = o->getComponent<Rigidbody>();
  if (!body)
    if (auto* c = o->getComponent<Collider>()) body = c->attachedRigidbody();
  if (body) {
    // Waking follows, because a body at rest could stay asleep after the switch and hang in the
    // air.
    body->setKinematic(false);
    body->wakeUp();
  }
}

// Compares whole tags, so vas does not match vas2 and planka does not match plankawalk.
bool equals(std::string_view a, const char* b) { return a == b; }

}  // namespace

std::span<const ItemKind> pickUp::catalogue() { return kCatalogue; }

// Returns a pointer into the static table, or null for a tag that is no item. take() relies on
// this to tell kinds apart by address.
const ItemKind* pickUp::itemFor(std::string_view tag) {
  for (const ItemKind& k : kCatalogue)
    if (equals(tag, k.tag)) return &k;
  return nullptr;
}

bool pickUp::isTarget(std::string_view tag) {
  for (const char* t : kTargets)
    if (equals(tag, t)) return true;
  return false;
}

// The first held item in table order, or null. The dart and the ammo have no model and are
// skipped: they load a weapon and do not fill the hand.
const ItemKind* pickUp::held() const {
  for (const ItemKind& k : kCatalogue)
    if (k.model && this->*k.flag) return &k;
  return nullptr;
}

// Turns the list of ignored layers into the mask the ray wants. It must run once only, as a second
// inversion undoes the first.
void pickUp::start() { layerMask = ~layerMask; }

void pickUp::play(const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, transform().position());
}

// Starting from 0 each time gives the newest text its full 3 seconds, even when an older one was
// nearly over.
void pickUp::startHintTimer() {
  textTimer = 0;
  textTimerOnOff = true;
}

// Hides every name text and not just the last, since moving the view from one item to the next
// shows the new name without hiding the old.
void pickUp::hidePrompts() {
  show(pickUpButton, false);
  show(mittenRing, false);
  for (const ItemKind& k : kCatalogue)
    if (k.nameText) show(this->*k.nameText, false);
}

void pickUp::update() {
  // Looking comes first, so an item taken this frame is already in the hand when a drop is
  // handled. A drop beats laying the plank if both are pressed.
  look();
  // Drop, or lay the plank.
  if (dropObject) {
    dropHeld();
  } else if (placeObject && plankaHighlighted) {
    placePlank();
  }
  runHintTimer();
}

void pickUp::look() {
  RaycastHit hit;
  if (playerTaken || !SeeRay ||
      !Physics::raycast(SeeRay->transform().position(), SeeRay->transform().forward(), hit, kRayLength,
                        layerMask) ||
      !hit.gameObject()) {
    hidePrompts();
    // A press with nothing in view is thrown away, so it cannot act on whatever comes into view
    // later.
    PickUp = false;
    return;
  }
  GameObject& obj = *hit.gameObject();
  const std::string& tag = obj.tag();
  if (const ItemKind* kind = itemFor(tag)) {
    seeItem(obj, *kind);
  } else if (isTarget(tag)) {
    seeTarget(obj, tag);
  } else if (tag == "Untagged" || tag == "golv" || tag == "grus") {
    hidePrompts();
  }
  // Any other tag (a door, a hiding place) leaves the prompts and a pending press as they are.
}

void pickUp::seeItem(GameObject& hit, const ItemKind& kind) {
  show(pickUpButton, true);
  show(mittenRing, true);
  if (kind.nameText) show(this->*kind.nameText, true);
  if (!PickUp) return;

  // A dart goes straight into the crossbow and never through take(), which needs a model field
  // that the dart's row leaves null.
  if (kind.rule == IR::Arrow) {
    PickUp = false;
    if (!havearmborst) {
      need(NeedCrossbowText);
      return;
    }
    // Read before haveArrow is overwritten, to tell a first load from a second dart.
    bool hadDart = haveArrow;
    haveArrow = true;
    // Destroyed in either case; when a dart was already loaded, a fresh copy takes its place
    // below, so the number of darts stays the same.
    destroy(&hit);
    for (auto* o : {&arrowButton, &shootArrowRay, &arrowArmborst, &Armborstladdad}) show(*o, true);
    for (auto* o : {&ArmborstOladdad, &mittenRing, &TranquilizerDartText}) show(*o, false);
    armborstArrowOK = true;
    play(plockaUppObject);
    if (hadDart) {
      // The crossbow holds one dart: the second one goes down at the drop point.
      if (newArrow && dropPoint)
        instantiate(newArrow, dropPoint->transform().position(), dropPoint->transform().rotation());
    } else if (auto* bank = on<soundEffects>(soundHolder)) {
      bank->CrossbowLoad();
    }
    return;
  }
  // Ammo likewise has no model. Its flag, oldShotgunLoaded, belongs to the gun and outlives the
  // gun being put down.
  if (kind.rule == IR::Ammo) {
    PickUp = false;
    if (!haveoldShotgun) {
      need(NeedShotgunText);
      return;
    }
    if (oldShotgunLoaded) {
      // The gun holds one shell; this one stays where it lies.
      need(ShotgunLoadedText);
    } else {
      destroy(&hit);
      for (auto* o : {&shootButton, &shootRay, &ammo}) show(*o, true);
      playClip(oldShotgunAnim.get(), "Load");
      show(mittenRing, false);
      show(AmmoText, false);
      play(plockaUppObject);
      if (auto* bank = on<soundEffects>(soundHolder)) bank->loadShotgun();
    }
    oldShotgunLoaded = true;
    return;
  }
  take(hit, kind);
}

// Takes an item in a fixed order: lay down a held one of the same kind, show the new model, apply
// the kind's own rule, set the flag, then put down any other held item. With the hammer in the
// hand and the safe key picked up, havesafeKey becomes true, then the hammer is hidden, its flag
// cleared and its prefab spawned at the drop point.
void pickUp::take(GameObject& hit, const ItemKind& kind) {
  PickUp = false;
  // The same kind already in the hand (a second plank): the held one goes down first, so the
  // hand still holds one and nothing is lost.
  if (this->*kind.flag && kind.prefab && this->*kind.prefab && dropPoint)
    instantiate(this->*kind.prefab, dropPoint->transform().position(), dropPoint->transform().rotation());
  destroy(&hit);
  // Requires a row with a model. seeItem() handles the two rows without one before it calls this.
  show(this->*kind.model, true);

  switch (kind.rule) {
    case IR::Melon:
      textTimer = 0;
      // The hint about the melon is shown the first time only; haveSeenMelonText remembers it.
      if (!haveSeenMelonText) {
        haveSeenMelonText = true;
        show(somethingInsideMelonText, true);
        startHintTimer();
      }
      break;
    case IR::Teddy:
      // putDown() sends the matching false, so the two calls must stay paired.
      if (auto* her = on<EnemyAIVetla>(Vetla)) her->playerHasTeddy(true);
      break;
    case IR::Crossbow:
      // Always taken unloaded: a loaded one left its dart beside it when it went down.
      show(ArmborstOladdad, true);
      for (auto* o : {&arrowButton, &arrowArmborst, &Armborstladdad}) show(*o, false);
      break;
    case IR::Shotgun:
      // The gun comes back as it was left: putDown() does not touch oldShotgunLoaded, so a loaded
      // gun gets its fire button and ray again.
      if (oldShotgunLoaded) {
        show(ammo, true);
        playClip(oldShotgunAnim.get(), "Load");
        show(shootButton, true);
        show(shootRay, true);
        if (auto* bank = on<soundEffects>(soundHolder)) bank->loadedPickup();
      } else {
        playClip(oldShotgunAnim.get(), "OpenEmpty");
        for (auto* o : {&shootButton, &shootRay, &ammo}) show(*o, false);
        if (auto* bank = on<soundEffects>(soundHolder)) bank->emptyShotgun();
      }
      break;
    default:
      break;
  }

  this->*kind.flag = true;
  show(dropObjectButton, true);
  show(mittenRing, false);
  if (kind.nameText) show(this->*kind.nameText, false);
  play(this->*kind.sound);

  // Swap: whatever else was in the hand goes down at the drop point.
  for (const ItemKind& other : kCatalogue)
    if (&other != &kind && other.model && this->*other.flag) putDown(other, true);
}

void pickUp::putDown(const ItemKind& kind, bool swap) {
  show(this->*kind.model, false);
  this->*kind.flag = false;
  Ref<GameObject> at = dropPoint;
  if (kind.rule == IR::Plank) {
    // Only a deliberate drop uses the plank's own point; a plank pushed out by a swap lands where
    // other items do.
    if (!swap && dropPointPlanka) at = dropPointPlanka;
    placeObject = false;
    show(placeObjectButton, false);
  }
  if (kind.prefab && this->*kind.prefab && at)
    instantiate(this->*kind.prefab, at->transform().position(), at->transform().rotation());
  if (kind.rule == IR::Crossbow) {
    show(arrowButton, false);
    show(shootArrowRay, false);
    // Both dart flags go with the dart, so the next one found counts as a first load.
    if (armborstArrowOK) {
      if (newArrow && dropPoint)
        instantiate(newArrow, dropPoint->transform().position(), dropPoint->transform().rotation());
      haveArrow = false;
      armborstArrowOK = false;
    }
  } else if (kind.rule == IR::Shotgun) {
    show(shootButton, false);
    show(shootRay, false);
  } else if (kind.rule == IR::Teddy) {
    if (auto* her = on<EnemyAIVetla>(Vetla)) her->playerHasTeddy(false);
  }
  // During a swap take() has already used the press and shown the drop button for the new item, so
  // these must stay as they are.
  if (!swap) {
    PickUp = false;
    dropObject = false;
    show(dropObjectButton, false);
    show(mittenRing, false);
  }
}

void pickUp::dropHeld() {
  // Goes through the whole table and not just held(), so nothing stays behind if more than one
  // flag was set.
  for (const ItemKind& k : kCatalogue)
    if (k.model && this->*k.flag) putDown(k, false);
  // With nothing in the hand a forced drop has nothing to do; left set it would throw the next
  // item taken straight back down.
  PickUp = false;
  dropObject = false;
}

// Laying the plank is not a drop: no prefab is spawned, the model in the hand is hidden and
// plankaHole is shown instead. Clearing plankaHighlighted keeps a later press from placing a plank
// again until something highlights the spot.
void pickUp::placePlank() {
  plankaHighlighted = false;
  show(highlightedPlanka, false);
  show(highlightedPlankaTrigger, false);
  show(plankaHole, true);
  show(planka, false);
  haveplanka = false;
  PickUp = dropObject = placeObject = false;
  show(placeObjectButton, false);
  show(dropObjectButton, false);
  show(mittenRing, false);
}

void pickUp::runHintTimer() {
  if (!textTimerOnOff) return;
  textTimer += Time::deltaTime();
  if (textTimer <= kHintSeconds) return;
  textTimerOnOff = false;
  textTimer = 0;
  for (auto t : kHintTexts) show(this->*t, false);
}

// Keeps one hint on screen at a time. The requested text is left out of the hiding loop, so it is
// not switched off and on again when already shown.
void pickUp::need(const Ref<GameObject>& text) {
  for (auto t : kHintTexts)
    if (this->*t != text) show(this->*t, false);
  show(text, true);
  startHintTimer();
}

// For items used up in place: unlike putDown() it spawns nothing. clearPresses also cancels a
// waiting drop request, which would have nothing left to drop.
void pickUp::consume(const ItemKind& kind, bool clearPresses) {
  show(this->*kind.model, false);
  this->*kind.flag = false;
  if (clearPresses) PickUp = dropObject = false;
  show(dropObjectButton, false);
}

void pickUp::seeTarget(GameObject& hit, std::string_view tag) {
  if (tag == "prisondoorlocked") {
    // The cage door is the door button's; a pending press here is dropped.
    show(mittenRing, false);
    PickUp = false;
    return;
  }
  startNewDay* days = on<startNewDay>(gameController);
  // Once allaTavelbitarOnPlace is set, this target shows no prompt. A missing startNewDay counts
  // as not yet done.
  if (tag == "tavelbitar" && days && days->allaTavelbitarOnPlace) {
    show(pickUpButton, false);
    show(mittenRing, false);
    return;
  }
  show(pickUpButton, true);
  show(mittenRing, true);
  if (!PickUp) return;
  // Used up before any branch below runs, so one press acts once, whether it succeeds or only
  // brings up a hint.
  PickUp = false;
  // The actions retag the target; keep what it was.
  const std::string pressed(tag);
  // The parameter may be a view into the object's own tag. The sprint1 branch, for one, sets
  // Untagged and then still compares tag with sprint1, which the copy keeps correct.
  tag = pressed;

  CheckExitDoor* door = on<CheckExitDoor>(gameController);
  // Called after the lock has been recorded, so the logged count includes it when the lock adds to
  // counter.
  auto lockOff = [&](const char* what) {
    std::string line = "Front door: ";
    line += what;
    if (door) line += " (locks removed: " + std::to_string(static_cast<int>(door->counter)) + ")";
    logLine(line);
  };
  // Shared by the two cables that lead to a front-door lamp: turns the lamp green, sets its flag,
  // adds one to counter and swaps the cable for its cut model.
  auto cut = [&](const Ref<GameObject>& lamp, bool CheckExitDoor::*flag, const Ref<GameObject>& cutModel,
                 const char* what) {
    play(klippKabel);
    if (auto* r = on<MeshRenderer>(lamp)) r->color = Color{0, 1, 0, 1};
    if (door) {
      door->*flag = true;
      door->counter += 1;
    }
    destroy(&hit);
    show(cutModel, true);
    lockOff(what);
  };

  if (tag == "bluekabel" || tag == "bluekabelcellar" || tag == "bluekabelvind") {
    if (!haveAvbitare) return need(NeedAvbitarTongText);
    if (tag == "bluekabel")
      return cut(LampaDoor1, &CheckExitDoor::lampa1ok, avklipptKabel, "house cable cut");
    if (tag == "bluekabelcellar")
      return cut(LampaDoor2, &CheckExitDoor::lampa2ok, avklipptKabelCellar, "cellar cable cut");
    // The third cable is no front-door lock: it stops the fan and turns off its collider, and
    // touches neither lamp nor counter.
    play(klippKabel);
    if (fan)
      if (auto* a = fan->getComponent<Animation>()) a->stop("FanSpinn");
    show(fanCollider, false);
    if (KabelVind) destroy(KabelVind.get());
    show(avklipptKabelVind, true);
    return;
  }
  if (tag == "planka" || tag == "plankavind") {
    if (!haveHammare) return need(NeedhammerText);
    if (tag == "plankavind") {
      release(&hit);
      play(taBortPlanka);
      // From here on it is an ordinary item: look() finds plankawalk in the table and lets it be
      // picked up.
      hit.setTag("plankawalk");
      return;
    }
    // Two blows are needed. The first sets planka1Bort and keeps the tag, so the next press comes
    // back here and takes the other branch, where door is known to be non-null.
    if (!door || !door->planka1Bort) {
      // The first blow frees one end: the plank swings on its hinge.
      release(&hit);
      play(taBortPlanka);
      if (door) door->planka1Bort = true;
      logLine("Front door: plank knocked loose");
    } else {
      // If the hinge stayed, the plank would go on swinging from it and not fall clear.
      if (auto* joint = hit.getComponent<HingeJoint>()) destroy(joint);
      release(&hit);
      play(taBortPlanka);
      door->planka2Bort = true;
      door->counter += 1;
      hit.setTag("Untagged");
      lockOff("plank off");
    }
    return;
  }
  if (tag == "exitdoor") {
    if (!haveexitKey) {
      play(doorLocked);
      return need(NeedHusnyckelText);
    }
    // Only the key is tested here, not the locks; the sequence runs on CheckExitDoor itself.
    if (door) door->startSequence(door->openExitdoor());
    return;
  }
  if (tag == "hanglock") {
    if (!havehanglockKey) return need(NeedhangLockKeyText);
    release(&hit);
    release(Bom.get());
    if (door) {
      door->hangLockBort = true;
      door->counter += 1;
    }
    play(klippKabel);
    hit.setTag("Untagged");
    lockOff("hanging lock off");
    return;
  }
  if (tag == "phpadlock") {
    if (!haveplayhouseKey) return need(NeedplayhouseKeyText);
    release(&hit);
    // Hands the door to openDoors, which opens things tagged as closed inner doors. This padlock
    // is not part of the front door, so nothing is counted.
    if (playhouseDoor) playhouseDoor->setTag("innerdoorClosed");
    play(klippKabel);
    hit.setTag("Untagged");
    return;
  }
  if (tag == "dpadlock") {
    if (!havepadlockCode) return need(NeedpadlockCodeText);
    release(&hit);
    playClip(DdoorLock.get(), "DlockAnim");
    // Here, as with the battery and the lever, only a flag is set; counter moves for the two
    // cables, the plank and the hanging lock.
    if (door) door->DpadlockBort = true;
    play(klippKabel);
    hit.setTag("Untagged");
    lockOff("code padlock open");
    return;
  }
  if (tag == "batteryholder") {
    if (!havebattery) {
      playClip(batterySpak.get(), "BattSpakNotOK");
      return need(NeedbatteryText);
    }
    playClip(&hit, "BatteryLockOpen");
    if (door) door->batteryLockOk = true;
    playClip(batterySpak.get(), "BattSpakOK");
    // The battery stays in the lock, so the hand is emptied without spawning a copy.
    show(battery, false);
    havebattery = false;
    show(dropObjectButton, false);
    show(batteryOnPlace, true);
    play(placeBattery);
    hit.setTag("Untagged");
    lockOff("battery lock open");
    return;
  }
  if (tag == "safedoor" || tag == "vapenskopdoor") {
    // Both doors follow the same steps and differ only in key, clip, sound and hint. The key stays
    // in the hand.
    bool safe = tag == "safedoor";
    if (!(safe ? havesafeKey : haveweaponKey)) {
      play(safeDoordoorLocked);
      return need(safe ? NeedsafeKeyText : NeedweaponKeyText);
    }
    playClip(&hit, safe ? "safeDoorOpen" : "VapenDoorOpen");
    hit.setTag("Untagged");
    play(safe ? safeDoorOpen : vapenDoorOpen);
    return;
  }
  if (tag == "tavelbitar") {
    // Shown without restarting a hint timer that already runs.
    show(missinTavelbitarText, true);
    textTimerOnOff = true;
    return;
  }
  if (tag == "screw1" || tag == "screw2") {
    if (!havescrewdriver) return need(NeedscrewdriverText);
    bool first = tag == "screw1";
    playClip(&hit, first ? "Screw1Open" : "Screw2Open");
    hit.setTag("Untagged");
    if (auto* plate = on<skruvplatta>(skruvPlatta)) {
      (first ? plate->skruv1 : plate->skruv2) = true;
      plate->startSequence(first ? plate->Screw1Bort() : plate->Screw2Bort());
    }
    return;
  }
  if (tag.starts_with("screwout")) {
    if (!havescrewdriver) return need(NeedscrewdriverText);
    // The last character gives the number: screwout3 yields 3 and so flags[2]. kTargets lists only
    // 1 to 4, which keeps the index inside the array.
    int n = tag.back() - '0';
    playClip(&hit, "ELscrew");
    hit.setTag("Untagged");
    if (auto* plate = on<skruvplattaOutside>(skruvPlattaOutside)) {
      bool* flags[] = {&plate->skruv1, &plate->skruv2, &plate->skruv3, &plate->skruv4};
      *flags[n - 1] = true;
      Sequence s = n == 1   ? plate->Screw1Bort()
                   : n == 2 ? plate->Screw2Bort()
                   : n == 3 ? plate->Screw3Bort()
                            : plate->Screw4Bort();
      plate->startSequence(std::move(s));
    }
    return;
  }
  if (tag == "camera") {
    if (!haveHammare) return need(NeedhammerText);
    show(kamera, false);
    show(kameraBroken, true);
    // Broken from inside the cage, the camera only changes its model and tag; the trigger and the
    // bars are left alone.
    if (!playerInPrison) {
      // Smashed from outside the cage: the camera no longer watches and the bars hold.
      show(kameraSeeTrigger, false);
      if (auto* c = on<Collider>(galler)) c->setEnabled(true);
      show(gallerColliders, false);
    }
    hit.setTag("Untagged");
    play(hitCam);
    return;
  }
  if (tag == "giljocutarea") {
    if (!havemelon) return need(cutThingsHereText);
    show(giljoCutArea, false);
    show(melonInPlace, true);
    if (auto* g = on<giljotinTrigger>(giljotin)) g->meloninPlace = true;
    play(placeMelon);
    consume(*itemFor("melon"), true);
    show(mittenRing, false);
    return;
  }
  if (tag == "stortkugg") {
    const char* which = havekugg1 ? "kugg1" : havekugg2 ? "kugg2" : nullptr;
    if (!which) return need(SomethingMissingHereText);
    // Kept in a local because consume() clears havekugg1 before the last test.
    bool first = havekugg1;
    show(first ? kugg1inPlace : kugg2inPlace, true);
    (first ? kugg1OK : kugg2OK) = true;
    play(placebrunnsvev);
    consume(*itemFor(which), true);
    show(mittenRing, false);
    // Tests the other cogwheel: placing kugg2 when kugg1OK is already true plays openToyLock.
    // Until both are in, the tag stays, so the second can still be placed.
    if (first ? kugg2OK : kugg1OK) {
      playClip(playHouseLucka.get(), "openToyLock");
      hit.setTag("Untagged");
    }
    return;
  }
  if (tag == "brunn") {
    if (!havebrunnsvev) return need(NeedWinchhandleText);
    show(brunnsvevInPlace, true);
    show(pickUpButton, false);
    if (auto* crank = on<playerVevar>(brunnsvevsHolder)) crank->vevInPlace = true;
    // Switching off the collider, not changing the tag, is what ends this target: the ray passes
    // through it from now on.
    if (auto* c = hit.getComponent<Collider>()) c->setEnabled(false);
    play(placebrunnsvev);
    consume(*itemFor("brunnsvevpickup"), true);
    show(mittenRing, false);
    return;
  }
  // The lever needs nothing in the hand, and losing its tag makes it work once.
  if (tag == "spak") {
    playClip(&hit, "Spak");
    hit.setTag("Untagged");
    if (door) door->extremeLockOk = true;
    show(extremeLockOn, false);
    show(extremeLockOff, true);
    play(drarIspak);
    lockOff("lever lock open");
    return;
  }
  if (tag == "lockmotor") return need(NeedFindSwitchText);
  if (tag == "sprint1" || tag == "sprint2") {
    playClip(&hit, "sprintAnim");
    hit.setTag("Untagged");
    if (auto* cage = on<prisonDoorOpenClose>(prisonDoor))
      (tag == "sprint1" ? cage->sprint1Bort : cage->sprint2Bort) = true;
    return;
  }
}

// A finger lifted over the image counts as the press. Only the flag is set here; pickUp uses it in
// its own update() and clears it.
void SeeObjects::update() {
  auto* img = gameObject().getComponent<OverlayImage>();
  pickUp* hand = handHolder ? handHolder->getComponent<pickUp>() : nullptr;
  if (!img || !hand) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Ended && img->hitTest(t.position)) hand->PickUp = true;
  }
}

// The same for the drop button. With nothing held, dropHeld() still clears the flag.
void dropObjects::update() {
  auto* img = gameObject().getComponent<OverlayImage>();
  pickUp* hand = handHolder ? handHolder->getComponent<pickUp>() : nullptr;
  if (!img || !hand) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Ended && img->hitTest(t.position)) hand->dropObject = true;
  }
}

void SeeObjects::reflect(Fields<SeeObjects>& f) { f.field("handHolder", &SeeObjects::handHolder); }
void dropObjects::reflect(Fields<dropObjects>& f) { f.field("handHolder", &dropObjects::handHolder); }

// Registers a member under its own spelling, so renaming a member also changes the name it is
// found by.
#define F(name) f.field(#name, &pickUp::name)

void pickUp::reflect(Fields<pickUp>& f) {
  F(Vetla);
  F(SeeRay);
  F(layerMask);
  F(playerTaken);
  F(PickUp);
  F(dropObject);
  F(placeObject);
  F(pickUpButton);
  F(dropPoint);
  F(dropPointPlanka);
  F(dropObjectButton);
  F(placeObjectButton);
  F(soundHolder);
  F(mittenRing);
  F(avklipptKabelCellar);
  F(avklipptKabelVind);
  F(KabelVind);
  F(avklipptKabel);
  F(fan);
  F(fanCollider);
  F(klippKabel);
  F(taBortPlanka);
  F(doorLocked);
  F(safeDoordoorLocked);
  F(safeDoorOpen);
  F(vapenDoorOpen);
  F(hitCam);
  F(placeBattery);
  F(placebrunnsvev);
  F(placeMelon);
  F(drarIspak);
  F(LampaDoor1);
  F(LampaDoor2);
  F(gameController);
  F(Bom);
  F(DdoorLock);
  F(skruvPlatta);
  F(skruvPlattaOutside);
  F(kamera);
  F(kameraBroken);
  F(kameraSeeTrigger);
  F(galler);
  F(gallerColliders);
  F(playerInPrison);
  F(prisonDoor);
  F(batteryOnPlace);
  F(batterySpak);
  F(playhouseDoor);
  F(giljoCutArea);
  F(melonInPlace);
  F(giljotin);
  F(kugg1OK);
  F(kugg2OK);
  F(playHouseLucka);
  F(kugg1inPlace);
  F(kugg2inPlace);
  F(brunnsvevInPlace);
  F(brunnsvevsHolder);
  F(extremeLockOn);
  F(extremeLockOff);
  F(playSound);
  F(plockaUppObject);
  F(plockaUppNyckel);
  F(plockaUppCrossbow);
  F(pickUpTeddy);
  F(arrowButton);
  F(arrowArmborst);
  F(Armborstladdad);
  F(ArmborstOladdad);
  F(armborstArrowOK);
  F(shootArrowRay);
  // The item triplets, in catalogue order.
  F(avbitare);
  F(newAvbitare);
  F(haveAvbitare);
  F(hammare);
  F(newHammare);
  F(haveHammare);
  F(vas);
  F(newvas);
  F(havevas);
  F(vas2);
  F(newvas2);
  F(havevas2);
  F(safeKey);
  F(newsafeKey);
  F(havesafeKey);
  F(exitKey);
  F(newexitKey);
  F(haveexitKey);
  F(hanglockKey);
  F(newhanglockKey);
  F(havehanglockKey);
  F(padlockCode);
  F(newpadlockCode);
  F(havepadlockCode);
  F(armborst);
  F(newarmborst);
  F(havearmborst);
  F(newArrow);
  F(haveArrow);
  F(weaponKey);
  F(newweaponKey);
  F(haveweaponKey);
  F(screwdriver);
  F(newscrewdriver);
  F(havescrewdriver);
  F(planka);
  F(newplanka);
  F(haveplanka);
  F(battery);
  F(newbattery);
  F(havebattery);
  F(playhouseKey);
  F(newplayhouseKey);
  F(haveplayhouseKey);
  F(melon);
  F(newmelon);
  F(havemelon);
  F(teddy);
  F(newteddy);
  F(haveteddy);
  F(kugg1);
  F(newkugg1);
  F(havekugg1);
  F(kugg2);
  F(newkugg2);
  F(havekugg2);
  F(message);
  F(newmessage);
  F(havemessage);
  F(brunnsvev);
  F(newbrunnsvev);
  F(havebrunnsvev);
  F(oldShotgun);
  F(newoldShotgun);
  F(haveoldShotgun);
  F(gunDel1);
  F(newgunDel1);
  F(havegunDel1);
  F(gunDel2);
  F(newgunDel2);
  F(havegunDel2);
  F(gunDel3);
  F(newgunDel3);
  F(havegunDel3);
  F(carKey);
  F(newcarKey);
  F(havecarKey);
  F(tb1);
  F(newtb1);
  F(havetb1);
  F(tb2);
  F(newtb2);
  F(havetb2);
  F(tb3);
  F(newtb3);
  F(havetb3);
  F(tb4);
  F(newtb4);
  F(havetb4);
  F(oldShotgunAnim);
  F(oldShotgunLoaded);
  F(shootButton);
  F(shootRay);
  F(ammo);
  F(plankaHighlighted);
  F(highlightedPlanka);
  F(highlightedPlankaTrigger);
  F(plankaHole);
  F(hangLockKeyText);
  F(padlockCodeText);
  F(hammerText);
  F(safeKeyText);
  F(AvbitarTongText);
  F(HusnyckelText);
  F(CrossbowText);
  F(TranquilizerDartText);
  F(weaponKeyText);
  F(screwdriverText);
  F(plankText);
  F(batteryText);
  F(tavelbitText);
  F(playhouseKeyText);
  F(melonText);
  F(teddyText);
  F(cogwheelText);
  F(winchhandleText);
  F(PartOfShotgunText);
  F(ShotgunText);
  F(AmmoText);
  F(carKeyText);
  F(ShotgunLoadedText);
  F(NeedShotgunText);
  F(NeedCrossbowText);
  F(somethingInsideMelonText);
  F(NeedhangLockKeyText);
  F(NeedpadlockCodeText);
  F(NeedhammerText);
  F(NeedsafeKeyText);
  F(NeedAvbitarTongText);
  F(NeedHusnyckelText);
  F(NeedweaponKeyText);
  F(NeedscrewdriverText);
  F(NeedbatteryText);
  F(NeedplayhouseKeyText);
  F(cutThingsHereText);
  F(NeedWinchhandleText);
  F(NeedFindSwitchText);
  F(missinTavelbitarText);
  F(NeedcarKeyText);
  F(CantopenDoorYetText);
  F(SomethingMissingHereText);
  F(haveSeenMelonText);
  F(textTimerOnOff);
  F(textTimer);
  // Lets a drop be forced by name, without a press of the button.
  f.op("dropHeld", &pickUp::dropHeld);
}

#undef F

VETLA_REGISTER(pickUp);
VETLA_REGISTER(SeeObjects);
VETLA_REGISTER(dropObjects);

}  // namespace vetla
