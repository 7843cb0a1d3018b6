// The one-item hand on the player's hand holder. Every frame a short ray along the view finds
// what the player looks at: an item (by its tag) offers the pick-up button, its name and the
// centre ring, and a press takes it into the hand (the one held before is put down at the drop
// point); a target (a lock, a cable, a screw, a holder) takes the held item or shows what is
// missing. The drop button puts the held item down; hint texts go 3 s after they were shown.
//
// The held item is a set of flags, at most one of them true; each item kind has a hand model
// shown while it is held and a template a new world copy is made from when it is put down.
#pragma once

#include <span>
#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class pickUp;

// How an item kind behaves beyond the plain take-and-swap.
enum class ItemRule { Plain, Plank, Melon, Teddy, Crossbow, Arrow, Shotgun, Ammo };

// One row of the item catalogue: the tag of the world copy and the hand's fields for it.
struct ItemKind {
  const char* tag;
  Ref<GameObject> pickUp::*model;     // the hand model; null for the dart and the shell
  Prefab pickUp::*prefab;             // the template of a put-down copy; null for the shell
  bool pickUp::*flag;                 // held
  Ref<GameObject> pickUp::*nameText;  // null for the vases and the message
  AudioClip pickUp::*sound;           // played once on the hand's own source
  ItemRule rule;
};

class pickUp : public Behaviour {
 public:
  Ref<GameObject> Vetla;   // holder of EnemyAIVetla
  Ref<GameObject> SeeRay;  // origin of the view ray; its forward axis is the ray's direction
  int layerMask = 256;     // inverted once at start: every layer but 8

  bool playerTaken = false;  // interaction off while the player is taken
  bool PickUp = false;       // press flag of the pick-up button
  bool dropObject = false;   // press flag of the drop button, or a forced drop
  bool placeObject = false;  // press flag of the plank's place button

  Ref<GameObject> pickUpButton, dropPoint, dropPointPlanka, dropObjectButton, placeObjectButton;
  Ref<GameObject> soundHolder;  // the sound-effects bank
  Ref<GameObject> mittenRing;   // the centre ring shown while something usable is in view

  // Cables and the attic fan.
  Ref<GameObject> avklipptKabelCellar, avklipptKabelVind, KabelVind, avklipptKabel, fan, fanCollider;
  // Target clips.
  AudioClip klippKabel, taBortPlanka, doorLocked, safeDoordoorLocked, safeDoorOpen, vapenDoorOpen, hitCam,
      placeBattery, placebrunnsvev, placeMelon, drarIspak;
  Ref<GameObject> LampaDoor1, LampaDoor2;
  Ref<GameObject> gameController;  // holder of CheckExitDoor and startNewDay
  Ref<GameObject> Bom, DdoorLock;
  Ref<GameObject> skruvPlatta, skruvPlattaOutside;  // holders of the two screw-plate puzzles
  Ref<GameObject> kamera, kameraBroken, kameraSeeTrigger, galler, gallerColliders;
  bool playerInPrison = false;  // set by the cellar camera while the player is caged
  Ref<GameObject> prisonDoor;   // holder of prisonDoorOpenClose
  Ref<GameObject> batteryOnPlace, batterySpak;
  Ref<GameObject> playhouseDoor, giljoCutArea, melonInPlace, giljotin;
  bool kugg1OK = false, kugg2OK = false;
  Ref<GameObject> playHouseLucka, kugg1inPlace, kugg2inPlace, brunnsvevInPlace, brunnsvevsHolder;
  Ref<GameObject> extremeLockOn, extremeLockOff;
  bool playSound = false;  // idle: nothing reads it

  // Pick-up clips.
  AudioClip plockaUppObject, plockaUppNyckel, plockaUppCrossbow, pickUpTeddy;

  // The crossbow's look.
  Ref<GameObject> arrowButton, arrowArmborst, Armborstladdad, ArmborstOladdad;
  bool armborstArrowOK = false;  // the crossbow is loaded
  Ref<GameObject> shootArrowRay;

  // The items: hand model, template, held flag.
  Ref<GameObject> avbitare, hammare, vas, vas2, safeKey, exitKey, hanglockKey, padlockCode, armborst,
      weaponKey, screwdriver, planka, battery, playhouseKey, melon, teddy, kugg1, kugg2, message, brunnsvev,
      oldShotgun, gunDel1, gunDel2, gunDel3, carKey, tb1, tb2, tb3, tb4;
  Prefab newAvbitare, newHammare, newvas, newvas2, newsafeKey, newexitKey, newhanglockKey, newpadlockCode,
      newarmborst, newArrow, newweaponKey, newscrewdriver, newplanka, newbattery, newplayhouseKey, newmelon,
      newteddy, newkugg1, newkugg2, newmessage, newbrunnsvev, newoldShotgun, newgunDel1, newgunDel2,
      newgunDel3, newcarKey, newtb1, newtb2, newtb3, newtb4;
  bool haveAvbitare = false, haveHammare = false, havevas = false, havevas2 = false, havesafeKey = false,
       haveexitKey = false, havehanglockKey = false, havepadlockCode = false, havearmborst = false,
       haveArrow = false, haveweaponKey = false, havescrewdriver = false, haveplanka = false,
       havebattery = false, haveplayhouseKey = false, havemelon = false, haveteddy = false, havekugg1 = false,
       havekugg2 = false, havemessage = false, havebrunnsvev = false, haveoldShotgun = false,
       havegunDel1 = false, havegunDel2 = false, havegunDel3 = false, havecarKey = false, havetb1 = false,
       havetb2 = false, havetb3 = false, havetb4 = false;

  // The shotgun's look; its loaded state belongs to the hand and survives putting it down.
  Ref<GameObject> oldShotgunAnim;
  bool oldShotgunLoaded = false;
  Ref<GameObject> shootButton, shootRay, ammo;

  // Laying the plank over the hole.
  bool plankaHighlighted = false;  // written by the plank place volume
  Ref<GameObject> highlightedPlanka, highlightedPlankaTrigger, plankaHole;

  // Name texts.
  Ref<GameObject> hangLockKeyText, padlockCodeText, hammerText, safeKeyText, AvbitarTongText, HusnyckelText,
      CrossbowText, TranquilizerDartText, weaponKeyText, screwdriverText, plankText, batteryText,
      tavelbitText, playhouseKeyText, melonText, teddyText, cogwheelText, winchhandleText, PartOfShotgunText,
      ShotgunText, AmmoText, carKeyText;
  // Info and need texts.
  Ref<GameObject> ShotgunLoadedText, NeedShotgunText, NeedCrossbowText, somethingInsideMelonText;
  Ref<GameObject> NeedhangLockKeyText, NeedpadlockCodeText, NeedhammerText, NeedsafeKeyText,
      NeedAvbitarTongText, NeedHusnyckelText, NeedweaponKeyText, NeedscrewdriverText, NeedbatteryText,
      NeedplayhouseKeyText, cutThingsHereText, NeedWinchhandleText, NeedFindSwitchText, missinTavelbitarText,
      NeedcarKeyText, CantopenDoorYetText, SomethingMissingHereText;

  bool haveSeenMelonText = false;  // the melon's hint was shown since the scene loaded
  bool textTimerOnOff = false;     // the hint timer runs
  float textTimer = 0;             // seconds since a hint was shown; hints go after 3

  void start() override;
  void update() override;

  // The catalogue, one row per item tag.
  static std::span<const ItemKind> catalogue();
  // The row for a tag, or null.
  static const ItemKind* itemFor(std::string_view tag);
  // Is this one of the targets the held item is used on?
  static bool isTarget(std::string_view tag);

  // The row of the item in the hand (the first held flag), or null.
  const ItemKind* held() const;
  // The frame's view-ray step and the tag dispatch, without the drop and the hint timer.
  void look();
  // Puts every held item down at its drop point (the drop button's action).
  void dropHeld();
  // Starts the 3-s hint timer from 0.
  void startHintTimer();

  static void reflect(Fields<pickUp>& f);

 private:
  void hidePrompts();
  void seeItem(GameObject& hit, const ItemKind& kind);
  void seeTarget(GameObject& hit, std::string_view tag);
  void take(GameObject& hit, const ItemKind& kind);
  // Hides the model, clears the flag and makes a world copy; `swap` is the put-down of a swap.
  void putDown(const ItemKind& kind, bool swap);
  void placePlank();
  void runHintTimer();
  // A need text shown alone, with the hint timer started.
  void need(const Ref<GameObject>& text);
  // The item leaves the hand into a target (the battery, the melon, a cogwheel, the crank).
  void consume(const ItemKind& kind, bool clearPresses);
  void play(const AudioClip& clip);
};

// The pick-up button: a touch that ends on it presses it.
class SeeObjects : public Behaviour {
 public:
  Ref<GameObject> handHolder;  // holder of pickUp
  void update() override;
  static void reflect(Fields<SeeObjects>& f);
};

// The drop button: a touch that ends on it presses it.
class dropObjects : public Behaviour {
 public:
  Ref<GameObject> handHolder;  // holder of pickUp
  void update() override;
  static void reflect(Fields<dropObjects>& f);
};

}  // namespace vetla
