// The old woman: her per-step decision cycle, patrol choice, door handling, turning helpers and
// the timed sequences that cycle starts (capture, knock-outs, trap laying, tidying up).
// She has no state variable: her state is the flags and timers below, many written by others.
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

class EnemyAIVetla : public Behaviour {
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

  // --- Flags ---
  bool seePlayer = false;
  bool vetlaIsFollow = false;
  bool huntPlayer = false;
  bool seePlayerTimer = false;
  bool vetlaHearObject = false;
  bool startTimerSearch = false;
  bool VetlaSearching = false;
  bool waypointStart = true;
  bool waypointStop = false;
  bool stopWalk = false;
  bool VetlaMoving = false;
  bool attackingPlayer = false;
  bool playerGetCaught = false;
  bool playerFallDeath = false;
  bool vetlaLookUnderBed = false;
  bool vetlaSeeDoor = false;
  bool vetlaSeeLockedDoor = false;
  bool stopSeeLockedDoor = false;
  bool seeStairs = false;
  bool droppingBeartrap = false;
  bool playerNearVetla = false;
  bool VetlaGonnaSmack = false;
  bool playerHiding = false;
  bool playerInHole = false;
  bool playerHidingUnderBed = false;
  bool playerHidingInCoffin = false;
  bool playerHidingInCoffinBackyard = false;
  bool playerHidingInCar = false;
  bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false;
  bool hidingInCoffin4 = false, hidingInCoffinBY = false, hidingInCar = false;
  bool playerHaveTeddy = false;
  bool playerInPrison = false;
  bool prisondoorClosed = false;
  bool hitByArrow = false;
  bool hitByGun = false;
  bool vetlaInBastu = false;
  bool bastuswitchOn = false;
  bool bastuBomNere = false;
  bool bastuTimeOff = false;
  bool StartbastuSafeTimer = false;
  bool bastuKilled = false;
  bool ragdollSpawn = false;
  bool vetlaEyeColorTimerOn = false;
  bool soundPlaying = false;
  bool playerCaughtLastTime = false;  // designer switch: the hit form of the capture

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

  // Her state as the flags make it up (patrol, chasing, searching, ...), for the log and the
  // debug view; she keeps no state variable of her own.
  const char* stateName() const;

  static void reflect(Fields<EnemyAIVetla>& f);

 private:
  // Writes one log line when her state changes.
  void noteState();
  const char* loggedState_ = nullptr;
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
