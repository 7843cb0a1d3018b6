// The second pursuer: a tall maniac whose hand smashes doors and lockers. He patrols his
// nineteen points, sees the player in a cone in front of him, chases him at a run and strikes
// him down at arm's reach; a player he saw climb into a wardrobe is not safe there.
//
// His shape follows hers:
// - what he is doing is one `ManiacMode`, read from his flags by `mode()` alone;
// - what the others tell him comes through his named calls (the day cycle's switch, the
//   wardrobes, the bats, the teleport volumes, the weapons); no other behaviour writes his fields.
// The fields keep their scene-file names: scenes and scenarios set and read them by name.
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class Animation;
class AudioSource;
class Collider;
class maniacBreath;
class maniacScream;
class ManiacArmSmash;

// What he is doing, from the most to the least pressing.
enum class ManiacMode {
  Frozen,          // stopped for good (`monsterIsFreezed`)
  Hurt,            // staggering for two seconds after a hit
  Attacking,       // swinging at the player
  SmashingLocker,  // breaking open the wardrobe he saw the player climb into
  Chasing,         // after the player, seeing him
  GivingUp,        // lost him: off to a random point before he patrols again
  AtDoor,          // standing at a closed door his door ray meets, about to smash it open
  WaitingAtPoint,  // at a patrol point, before he draws the next
  Patrol,          // walking to a patrol point
};
const char* maniacModeName(ManiacMode m);

class AIfollow : public Behaviour {
 public:
  // --- References ---
  Ref<GameObject> target;
  Ref<GameObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9, nav10;
  Ref<GameObject> nav11, nav12, nav13, nav14, nav15, nav16, nav17, nav18, nav19;
  Ref<GameObject> player;           // "Player", looked up at start
  Ref<GameObject> playerEye;        // what his sight line looks for (the player's eye object)
  Ref<NavMeshAgent> navComponent;   // his own agent, looked up at start
  Ref<GameObject> animationHolder;  // clips "Walk", "idle", "attack", "hurt"
  Ref<GameObject> monsterHeadAnim;  // clip "ManiacHeadAnim"
  Ref<GameObject> yellowRay1;       // his eye: sight and the eye ray
  Ref<GameObject> yellowRay2;       // the door ray
  Ref<GameObject> maniacHandSmash;  // the raised hand, shown while he sees the player
  Ref<GameObject> monsterHand;      // the hand's collider
  Ref<GameObject> breathSoundHolder, screamSoundHolder;
  Ref<GameObject> huntMusicHolder;  // carries FadeHuntMusic: his chase fades the hunt music in
  Ref<GameObject> startPoint;       // where a day end puts him back
  Ref<GameObject> gameController;   // the day cycle: his blow ends the day through the player
  std::string maniacFootstepsWalk, maniacFootstepsFollow;

  // --- Flags ---
  bool seePlayer = false;
  bool attackingPlayer = false;
  bool FollowPlayer = false;
  bool stopFollow = false;
  bool playerHiding = false;   // in a wardrobe (the wardrobes tell him)
  bool PlayerVisible = false;  // his eye ray rests on the player
  bool DoorOpenVisible = false, DoorClosedVisible = false;
  bool timerOnOff = true;
  bool timerStop = false;
  bool waypointStop = false;
  bool waypointWaitTime = false;
  bool maniacMoving = false;
  bool footstepPlaying = false;
  bool monsterHurt = false;
  bool monsterIsFreezed = false;
  bool disableMonster = false;
  bool reduseraTimerHiding = false;
  bool seeLockerDoor = false;      // his door ray rests on a wardrobe door
  bool ManiacSeeLocker = false;    // he watched the player climb into a wardrobe
  bool ManiacOpenLocker = false;   // he is on his way to break it open
  bool stopHittingPlayer = false;  // his blow has landed: the day is over for the player
  bool maniacSeePlayer = false;    // the roar and fast breath of a chase have been given
  bool startHittingPlayer = false;
  bool StucktimerOnOff = true;

  // --- Numbers ---
  float timer = 0;
  float number = 1;
  float damp = 5;
  float seeRange = 10.0f;
  float sightAngle = 55.0f;  // half the width of his sight cone, degrees
  float attackRange = 4.0f;
  float stopFollowRange = 4.0f;
  float RobotRotatespeed = 0.1f;
  float distance = 0;
  float distanceWaypoint = 0;
  float playerVisibleTimer = 10.0f;
  float yellowRayLenght = 10.0f;
  float doorRayLenght = 6.0f;
  float seeOpenDoorTimer = 5.0f;
  float seeClosedDoorTimer = 3.0f;
  float seeClosedGarderobDoorTimer = 3.0f;
  float timerCount2 = 2.0f;
  float Stucktimer = 0;
  float patrolSpeed = 3.8f;
  float chaseSpeed = 7.6f;

  // --- What the others tell him ---
  // The day cycle's switch: the morning's start (he is shown and walks from his start point),
  // and the day's end (he is put back at his start; the switch hides him).
  void dayStarted();
  void dayEnded();
  // A wardrobe: the player climbed into it (its door is `lockerDoor`), or out again. If he was
  // watching the player at that moment, he knows which wardrobe to break open.
  void playerInLocker(GameObject* lockerDoor, bool in);
  // The bats give the player away: he sees him and heads for him at once (his sighting then
  // runs out as any other does).
  void alertedByBats();
  // A teleport volume: he is moved there unless he sees the player (or `evenIfSeeing`: the
  // volumes that keep him out of a place). True when he was moved.
  bool teleportTo(Vec3 position, bool evenIfSeeing = false);
  // The weapons: a hit staggers him for two seconds; a freeze stops him for good.
  void hurt();
  void freeze();

  // --- What he is doing ---
  ManiacMode mode() const;
  const char* stateName() const { return maniacModeName(mode()); }

  // --- Engine calls ---
  void start() override;
  void update() override;

  // --- Operations ---
  virtual void followPlayer();
  virtual void randomNav();
  virtual void newNav();

  // --- Timed sequences ---
  virtual Sequence attackPlayer();
  virtual Sequence stopfollowPlayer();
  virtual Sequence randomNavAfterAttack();
  virtual Sequence stopAndAttack();
  virtual Sequence afterFollow();
  virtual Sequence smashLocker();

  // --- Helpers the frame and tests share ---
  GameObject* navPoint(int k) const;  // Nav1..Nav19
  // His sight test: the player's eye within seeRange, inside his cone, nothing in between.
  bool canSeePlayer() const;
  // The stages of his frame, in order (freeze and hurt cut it short).
  bool freezeStage();               // 1
  bool hurtStage(float dt);         // 2
  void measureStage();              // 3
  void motionStage();               // 4
  void lookStage();                 // his own sight (sets seePlayer)
  void sightTimerStage(float dt);   // 5
  void decideStage();               // 6
  void lockerStage();               // what a seen wardrobe leads to
  void patrolTimerStage(float dt);  // 7
  void destinationStage();          // 8
  void eyeRayStage();               // 9
  void doorStage(float dt);         // 10
  void closeTurnStage(float dt);    // 11
  void stuckStage(float dt);        // 12

  static void reflect(Fields<AIfollow>& f);

 private:
  void syncHuntMusic();
  bool huntMusicOn_ = false;
  void noteState();
  void crossFade(std::string_view clip);
  void setClipSpeed(std::string_view clip, float s);
  void setAgentSpeed(float s);
  void setStoppingDistance(float d);
  bool agentMoving() const;
  void playFootsteps(bool chase);
  void stopFootsteps();
  void startAttack();
  void strikePlayer();
  void resumeWalk();
  void resetDoorTimers();
  Ref<GameObject>* navSlot(int k);

  Ref<Animation> anim_;
  Ref<AudioSource> steps_;
  Ref<maniacBreath> breath_;
  Ref<maniacScream> scream_;
  Ref<ManiacArmSmash> arm_;
  Ref<GameObject> lockerDoor_;                 // the wardrobe he saw the player climb into
  const GameObject* destinationOf_ = nullptr;  // what his agent was last sent to, and where
  Vec3 destinationAt_;
  SequenceHandle attack_, giveUp_, smash_;
  bool atDoor_ = false;
  unsigned doorRayFrame_ = 0;
  bool logged_ = false;
  ManiacMode loggedMode_ = ManiacMode::Patrol;
};

}  // namespace vetla
