// The old woman: her per-step decision cycle, patrol choice, door handling, turning helpers and
// the timed sequences that cycle starts (capture, knock-outs, trap laying, tidying up).
//
// Her shape, in three parts:
// - what she perceives (`VetlaPerception`) is written only through the named calls under
//   "What the others tell her"; no other behaviour writes her fields;
// - what she is doing is one `VetlaMode`, read from her flags by `mode()` alone (her log, the
//   debug view and the tests all use it);
// - a capture leaves her through one call, `announceCapture`, which the day cycle takes up.
// The fields keep their scene-file names: scenes and scenarios set and read them by name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class Animation;
class MeshRenderer;
class VetlaFootstep;
class fadeUpDownTeddyMusic;

// What she is doing, from the most to the least pressing.
enum class VetlaMode {
  Defeated,             // knocked out: an arrow, a shot, the sauna
  Capturing,            // she has caught him; the day end takes it from here
  LookingUnderBed,      // she bends down at the bed she saw him take
  CheckingHidingPlace,  // at the bed, coffin or car she saw him take, before she acts
  Chasing,              // after him, seeing him (or he holds the teddy)
  LostSight,            // after him without sight; searches when the countdown ends
  AtDoor,               // stopped at a door her door ray hits
  Searching,            // standing where the chase or the noise ended, looking about
  LayingTrap,           // setting down a bear trap after a search
  Investigating,        // on her way to a noise marker
  WaitingAtPoint,       // at a patrol point, before she draws the next
  Patrol,               // walking to a patrol point
};
// Her log's and the debug view's words for a mode ("chasing", "lost sight", ...).
const char* modeName(VetlaMode m);

// The hiding places whose button tells her where the player lies.
enum class HidingPlace { Bed1, Bed2, Bed3, Coffin, CoffinBackyard, Car };

// What she tells the day cycle of a capture.
enum class Capture {
  None,
  Grabbed,        // caught in the open, or pulled out of a coffin or the car
  FoundUnderBed,  // found under a bed: the under-bed day end
};

// What she perceives of the player and the house: in game code every field here is written
// by one of her named calls (scene files and scenarios may still set them by name).
struct VetlaPerception {
  bool seePlayer = false;        // her eye or close sight sees him (hiding places clear it)
  bool vetlaHearObject = false;  // a noise marker waits for her
  bool playerHiding = false;     // he is in a hiding volume (wardrobe, crawl space, cell, sauna)
  bool playerInHole = false;     // he is in a crawl hole: she cannot catch him
  bool playerHidingUnderBed = false;
  bool playerHidingInCoffin = false;
  bool playerHidingInCoffinBackyard = false;
  bool playerHidingInCar = false;
  bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false;
  bool hidingInCoffin4 = false, hidingInCoffinBY = false, hidingInCar = false;
  bool playerHaveTeddy = false;
  bool playerInPrison = false;    // he is locked in the cellar cell
  bool prisondoorClosed = false;  // she has been to the cell door while he sat in it
  bool playerFallDeath = false;   // he fell to his death
  bool hitByArrow = false;
  bool hitByGun = false;
  bool vetlaInBastu = false;  // she stands in the sauna
  bool bastuswitchOn = false;
  bool bastuBomNere = false;  // the sauna door's bar is down
};

class EnemyAIVetla : public Behaviour, public VetlaPerception {
 public:
  // --- References (designer unless noted) ---
  Ref<GameObject> vetlaEye;
  Ref<GameObject> target;
  Ref<GameObject> bedtargetTemp1, bedtargetTemp2, bedtargetTemp3;
  Ref<GameObject> coffintargetTemp4, coffintargetTempBY, cartargetTemp;
  Ref<GameObject> bedCam1, bedCam2, bedCam3;
  Ref<GameObject> coffinHead1, coffinHead2, carHead;
  Ref<GameObject> player;          // "Player", looked up at start
  Ref<GameObject> Player;          // the player's root object (designer)
  Ref<GameObject> playerPos;       // "Main Camera", looked up at start
  Ref<NavMeshAgent> navComponent;  // her own agent, looked up at start
  Ref<GameObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8;
  Ref<GameObject> nav9, nav10, nav11, nav12, nav13, nav14, nav15, nav16;
  Ref<GameObject> animationHolder;
  Ref<GameObject> allBedButtons, optionButton;
  Ref<GameObject> doorRay;
  Ref<GameObject> checkGround;
  Ref<GameObject> gameController;
  Ref<GameObject> soundHolder1, soundHolder2, soundHolder3;
  Ref<GameObject> vetlaSounds;
  Ref<GameObject> vetlaEyeColor;
  Ref<GameObject> teddyMusicHolder;
  std::vector<Ref<GameObject>> NPoints;
  // Used by the sequences only.
  Ref<GameObject> PlayerCoffinPos, PlayerCoffinBYPos, PlayerCarPos;
  Ref<GameObject> coffinLock, coffinLockBY;
  Ref<GameObject> playerHukaKnapp, playerHukaKnappParent;
  Ref<GameObject> playerSounds;
  Prefab bearTrap;
  Ref<GameObject> bearTrapSP;
  Prefab vetlaRagdoll, vetlaForceRagdoll;
  Ref<GameObject> vetlaDisaper;
  Ref<GameObject> vetlaGoneText1, vetlaGoneText2, vetlaGoneText3, vetlaGoneText4;
  Ref<GameObject> bastuDoor, bastuDoorCarv;

  // --- Numbers ---
  float number = 1;    // last patrol draw, 1..32
  float speed = 2.0f;  // turning rate, radians per second
  float distanceWaypoint = 0;
  float distance = 0;
  float attackDistance = 4.0f;
  float vetlasVarSpeed = 4.3f;
  float vetlasAnimSpeed = 2.0f;
  float timer = 0;
  float timerSee = 0;
  float timerSearch = 0;
  float timerBed = 0;
  float safeTimer = 0;
  float seeClosedDoorTimer = 0;
  float vetlaEyeColorTimer = 0;
  float bastuTimer = 15.0f;
  float bastuDoorTimer = 20.0f;
  float bastuSafeTimer = 0;

  // --- Her own flags (the perception record holds the rest) ---
  bool vetlaIsFollow = false;
  bool huntPlayer = false;
  bool seePlayerTimer = false;
  bool startTimerSearch = false;
  bool VetlaSearching = false;
  bool waypointStart = true;
  bool waypointStop = false;
  bool stopWalk = false;
  bool VetlaMoving = false;
  bool attackingPlayer = false;
  bool playerGetCaught = false;
  bool vetlaLookUnderBed = false;
  bool vetlaSeeDoor = false;
  bool vetlaSeeLockedDoor = false;
  bool stopSeeLockedDoor = false;
  bool seeStairs = false;
  bool droppingBeartrap = false;
  bool playerNearVetla = false;
  bool VetlaGonnaSmack = false;
  bool bastuTimeOff = false;
  bool StartbastuSafeTimer = false;
  bool bastuKilled = false;
  bool ragdollSpawn = false;
  bool vetlaEyeColorTimerOn = false;
  bool soundPlaying = false;
  bool playerCaughtLastTime = false;  // designer switch: the hit form of the capture

  // --- What the others tell her ---
  // Her eye and close sight; a hiding place or the window jump passes false.
  void sees(bool seen);
  // A noise source, through the marker rule: a noise marker waits for her. A new noise ends a
  // search; `restartSearchTimer` also starts its countdown from nothing.
  void heardNoise(bool restartSearchTimer);
  // A hide button: the player went into that place, or came out of it.
  void playerHid(HidingPlace where);
  void playerLeft(HidingPlace where);
  // The player's body is about the house: no bed, coffin or car holds him.
  void playerOutOfHidingPlaces();
  // A hiding volume (wardrobe, the cell, the sauna, the cell door's gap) holds him, or no longer.
  void playerInHidingVolume(bool in);
  // A crawl hole holds him: she can neither catch him nor, by her eye, see him anew.
  void playerInCrawlHole(bool in);
  // He is locked in the cellar cell, or out of it.
  void playerInCage(bool in);
  // She reached the cell door while he sat in the cell: the first time, every point counts as
  // reached and her search ends 4 s later with a laugh; a later visit undoes that.
  void reachedCageDoor(bool firstVisit);
  void playerHasTeddy(bool has);
  // A deadly fall: she stops where she is and the day ends.
  void playerFellToDeath();
  // The weapons: a shotgun hit, an arrow in her; her next step knocks her out.
  void shotByGun();
  void shotByArrow();
  // Her return after a knock-out: on her feet, out of the sauna, at her chase pace.
  void restartAfterDefeat();
  // The sauna: her own volume, the heater switch and the door's bar.
  void enteredSauna();
  void leftSauna();
  void saunaHeater(bool heaterOn);
  // Lifting the bar also starts the 30-s hold's count from nothing the next time.
  void saunaBar(bool down);
  // The day cycle: the morning's opening; the two day ends (a capture or a fall, and finding
  // him under a bed); `clearPursuit`, the part of both that sends her to a fresh patrol point.
  void dayStarted();
  void dayEnded();
  void dayEndedUnderBed();
  void clearPursuit();

  // --- What she is doing ---
  VetlaMode mode() const;
  const char* stateName() const { return modeName(mode()); }
  // The last capture she announced to the day cycle since the morning.
  Capture lastCapture() const { return lastCapture_; }

  // --- Engine calls ---
  void start() override;
  void fixedUpdate() override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // --- Operations ---
  virtual void newNav();
  virtual void followPlayer();
  virtual void facePlayer();
  virtual void facePlayerBed();
  virtual void VetlaDecisions();
  virtual void vetlaHitByGun();

  // --- Timed sequences (started on her) ---
  virtual Sequence Playercaught();
  virtual Sequence vetlaHitByArrow();
  virtual Sequence dropBearTrap();
  virtual Sequence cleaning();

  // --- Helpers the cycle and tests share ---
  bool defeated() const { return hitByArrow || hitByGun || bastuKilled; }
  bool doorPause() const { return vetlaSeeDoor || vetlaSeeLockedDoor; }
  // Draws `number` uniformly from 1..32 (the caller then calls newNav()).
  void drawNumber();
  // The patrol point for a draw: ceil(n / 2) of 1..32 picks Nav1..Nav16.
  GameObject* navPoint(int drawn) const;
  // The turning rule: forward rotated toward `wanted` by at most speed * dt radians.
  void turnToward(Vec3 wanted);
  // The stages of her step, in the order `fixedUpdate` runs them (its stage 3, a capture in
  // progress, cuts the step short).
  void teddyEyesStage(float dt);    // 1
  void measureStage();              // 2
  void watchdogStage(float dt);     // 4
  void defeatStartStage();          // 4
  void motionClipStage();           // 5
  void arrivalStage();              // 6
  void waitAtPointStage(float dt);  // 7
  void sightStage(float dt);        // 8
  void searchStage(float dt);       // 9
  void noiseStage();                // 14
  void closeTurnStage();            // 17
  // The door ray's table (stage 10).
  void doorStage(float dt);
  // The ground ray (stage 11).
  void groundStage();
  // The capture rule (stage 12).
  void captureStage();
  // Hiding places (stages 13 and 15).
  void hidingStage(float dt);
  void hidingSeenStage();
  // The sauna (stage 18).
  void saunaStage(float dt);
  // The locked sauna door she is barred in behind, while the heat or the 30-s hold keeps her
  // there: not hers to open.
  bool heldInSauna(const GameObject* door) const;

  static void reflect(Fields<EnemyAIVetla>& f);

 private:
  float doorMissSeconds_ = 0;        // how long her door ray has met no door
  bool lockedDoorCounting_ = false;  // the count running is a locked door's
  // Writes one log line when her mode changes.
  void noteState();
  // The one way a capture leaves her: the player's capture view, or the under-bed day end.
  void announceCapture(Capture how);
  Capture lastCapture_ = Capture::None;
  bool logged_ = false;
  VetlaMode loggedMode_ = VetlaMode::Patrol;
  GameObject* loggedTarget_ = nullptr;
  void crossFade(std::string_view clip);
  void setWalkSpeed(float s);
  void setAgentSpeed(float s);
  void setStoppingDistance(float d);
  bool agentMoving() const;
  void setEyeColor(Color c);
  void playDoorClip(GameObject* door, std::string_view clip);
  void resumeAfterDoor();
  void stopForDoor();
  bool chasing() const { return vetlaIsFollow; }
  bool playerInCoffinOrCar() const {
    return playerHidingInCoffin || playerHidingInCoffinBackyard || playerHidingInCar;
  }
  void lockBastuDoor();
  void showGoneText();
  bool endSceneRunning() const;
  void setWalkGrus(bool grus);
  Ref<GameObject>* navSlot(int k);

  // Found at start so a step needs no look-ups.
  Ref<Animation> anim_;
  Ref<MeshRenderer> eyeRenderer_;
  Ref<fadeUpDownTeddyMusic> teddyFade_;
  Ref<VetlaFootstep> footstep_;
};

}  // namespace vetla
