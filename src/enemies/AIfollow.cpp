#include "enemies/AIfollow.h"

#include <algorithm>
#include <cstdio>

#include "daycycle/playerCaught.h"
#include "enemies/maniac_sounds.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

namespace {

constexpr float kEps = 1e-4f;
constexpr float kSightTime = 10.0f;       // seconds a sighting lasts without a fresh one
constexpr float kHidingSightTime = 4.0f;  // what is left of it once the player hides
constexpr float kWaitAtPoint = 10.0f;
constexpr float kNearPoint = 7.0f;
constexpr float kStuck = 40.0f;
constexpr float kSwing = 0.5f;  // from the start of the swing to the blow
// Everything but layer 10, where he, she and the player's capsule stand: his sight line meets
// the player's eye object first, as hers does.
constexpr int kSightMask = kAllLayers & ~(1 << 10);

// The clip lives on the door object or on one of its parents (the hinge rig).
void playDoorClip(GameObject* door, std::string_view clip) {
  for (GameObject* o = door; o; o = o->parent()) {
    if (Animation* a = o->getComponent<Animation>(); a && a->hasClip(clip)) {
      a->play(clip);
      return;
    }
  }
}

bool isPlayerHit(const GameObject* g) {
  return g && (g->compareTag(tags::Player) || g->name() == "PlayerEye");
}

// The closed doors his door ray reacts to, and the clip that opens each: the other house's
// tags first, then this house's (inner, small and locked doors, and the wardrobes).
struct DoorRule {
  std::string_view tag;
  std::string_view openClip;
  bool wardrobe;
};
constexpr DoorRule kDoorRules[] = {
    {"doorClosed", "InnerdoorOpen", false},       {"doorLeftClosed", "InnerdoorLeftOpen", false},
    {"garderobDoorV", "VgarderobDoorOpen", true}, {"garderobDoorH", "HgarderobDoorOpen", true},
    {"innerdoorClosed", "InnerdoorOpen", false},  {"innerdoorLocked", "InnerdoorOpen", false},
    {"smalldoorClosed", "SmallDoorOpen", false},  {"garde1Closed", "Garde1Open", true},
};

const DoorRule* doorRuleFor(const std::string& tag) {
  for (const DoorRule& r : kDoorRules)
    if (r.tag == tag) return &r;
  return nullptr;
}

}  // namespace

const char* maniacModeName(ManiacMode m) {
  switch (m) {
    case ManiacMode::Frozen:
      return "frozen";
    case ManiacMode::Hurt:
      return "hurt";
    case ManiacMode::Attacking:
      return "attacking";
    case ManiacMode::SmashingLocker:
      return "smashing a wardrobe";
    case ManiacMode::Chasing:
      return "chasing";
    case ManiacMode::GivingUp:
      return "giving up";
    case ManiacMode::AtDoor:
      return "at a door";
    case ManiacMode::WaitingAtPoint:
      return "waiting at a point";
    case ManiacMode::Patrol:
      return "patrolling";
  }
  return "patrolling";
}

ManiacMode AIfollow::mode() const {
  if (monsterIsFreezed) return ManiacMode::Frozen;
  if (monsterHurt) return ManiacMode::Hurt;
  if (attackingPlayer || stopHittingPlayer) return ManiacMode::Attacking;
  if (smash_.running()) return ManiacMode::SmashingLocker;
  if (seePlayer) return ManiacMode::Chasing;
  if (giveUp_.running()) return ManiacMode::GivingUp;
  if (atDoor_) return ManiacMode::AtDoor;
  if (timerOnOff && distanceWaypoint < kNearPoint) return ManiacMode::WaitingAtPoint;
  return ManiacMode::Patrol;
}

// ---- small helpers ----

void AIfollow::crossFade(std::string_view clip) {
  if (Animation* a = anim_.get()) a->crossFade(clip);
}

void AIfollow::setClipSpeed(std::string_view clip, float s) {
  if (Animation* a = anim_.get()) a->setSpeed(clip, s);
}

void AIfollow::setAgentSpeed(float s) {
  if (NavMeshAgent* a = navComponent.get()) a->speed = s;
}

void AIfollow::setStoppingDistance(float d) {
  if (NavMeshAgent* a = navComponent.get()) a->stoppingDistance = d;
}

bool AIfollow::agentMoving() const {
  NavMeshAgent* a = navComponent.get();
  return a && a->velocity() != Vec3::zero();
}

void AIfollow::playFootsteps(bool chase) {
  AudioSource* s = steps_.get();
  if (!s) return;
  const std::string& clip = chase ? maniacFootstepsFollow : maniacFootstepsWalk;
  if (clip.empty()) return;
  if (s->clip != clip || !s->isPlaying()) {
    s->clip = clip;
    s->loop = true;
    s->play();
  }
  footstepPlaying = true;
}

void AIfollow::stopFootsteps() {
  if (AudioSource* s = steps_.get()) s->stop();
  footstepPlaying = false;
}

Ref<GameObject>* AIfollow::navSlot(int k) {
  Ref<GameObject>* slots[19] = {&nav1,  &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,  &nav8,  &nav9, &nav10,
                                &nav11, &nav12, &nav13, &nav14, &nav15, &nav16, &nav17, &nav18, &nav19};
  return slots[std::clamp(k, 1, 19) - 1];
}

GameObject* AIfollow::navPoint(int k) const { return const_cast<AIfollow*>(this)->navSlot(k)->get(); }

void AIfollow::noteState() {
  const ManiacMode m = mode();
  if (logged_ && m == loggedMode_) return;
  logged_ = true;
  loggedMode_ = m;
  char line[96];
  std::snprintf(line, sizeof line, "Maniac: %s (target %s)", maniacModeName(m),
                target ? target->name().c_str() : "none");
  logLine(line);
}

// ---- start ----

void AIfollow::start() {
  if (auto* a = gameObject().getComponent<NavMeshAgent>()) navComponent = a;
  if (GameObject* o = find("Player")) player = o;
  char name[8];
  for (int k = 1; k <= 19; ++k) {
    std::snprintf(name, sizeof name, "Nav%d", k);
    if (GameObject* o = find(name)) *navSlot(k) = o;
  }
  anim_ = on<Animation>(animationHolder);
  steps_ = gameObject().getComponent<AudioSource>();
  breath_ = on<maniacBreath>(breathSoundHolder);
  scream_ = on<maniacScream>(screamSoundHolder);
  arm_ = maniacHandSmash ? maniacHandSmash->getComponentInChildren<ManiacArmSmash>(true) : nullptr;

  playFootsteps(false);
  stopFollow = true;
  const int n = Random::inclusive(1, 38);
  number = static_cast<float>((n + 1) / 2);
  target = navPoint(static_cast<int>(number));
  if (auto* head = on<Animation>(monsterHeadAnim)) head->play("ManiacHeadAnim");
  setClipSpeed("Walk", 1.4f);
  setAgentSpeed(patrolSpeed);
  timer = 15.0f;
  if (breath_) breath_->maniacBreathSlow();
}

// ---- what the others tell him ----

void AIfollow::dayStarted() {
  stopAllSequences();
  seePlayer = attackingPlayer = FollowPlayer = PlayerVisible = false;
  playerHiding = ManiacSeeLocker = ManiacOpenLocker = seeLockerDoor = false;
  stopHittingPlayer = maniacSeePlayer = reduseraTimerHiding = false;
  monsterHurt = false;
  timerCount2 = 2.0f;
  stopFollow = true;
  timerOnOff = true;
  timerStop = waypointWaitTime = false;
  timer = 15.0f;
  Stucktimer = 0;
  playerVisibleTimer = kSightTime;
  lockerDoor_ = nullptr;
  atDoor_ = false;
  resetDoorTimers();
  number = static_cast<float>(Random::inclusive(1, 19));
  if (GameObject* p = navPoint(static_cast<int>(number))) target = p;
  setAgentSpeed(patrolSpeed);
  setStoppingDistance(0);
  if (breath_) breath_->maniacBreathSlow();
}

void AIfollow::dayEnded() {
  stopAllSequences();
  seePlayer = attackingPlayer = FollowPlayer = PlayerVisible = false;
  playerHiding = ManiacSeeLocker = ManiacOpenLocker = false;
  stopHittingPlayer = maniacSeePlayer = false;
  syncHuntMusic();
  stopFollow = true;
  stopFootsteps();
  setAgentSpeed(0);
  if (startPoint) {
    transform().setPosition(startPoint->transform().position());
    transform().setRotation(startPoint->transform().rotation());
  }
}

void AIfollow::playerInLocker(GameObject* lockerDoor, bool in) {
  playerHiding = in;
  if (in) {
    // He knows which wardrobe only if his eye was on the player as he climbed in.
    if (seePlayer && PlayerVisible && lockerDoor) {
      ManiacSeeLocker = true;
      lockerDoor_ = lockerDoor;
    }
  } else {
    ManiacSeeLocker = ManiacOpenLocker = false;
    lockerDoor_ = nullptr;
  }
}

void AIfollow::alertedByBats() {
  seePlayer = FollowPlayer = true;
  // The flock gives the player away: he heads for where the player is, wherever he is himself,
  // and gives up there if his sighting runs out first.
  target = player;
  stopFollow = false;
}

bool AIfollow::teleportTo(Vec3 position, bool evenIfSeeing) {
  if (seePlayer && !evenIfSeeing) return false;
  GameObject& self = gameObject();
  self.setActive(false);
  transform().setPosition(position);
  self.setActive(true);
  return true;
}

void AIfollow::hurt() { monsterHurt = true; }

void AIfollow::freeze() { monsterIsFreezed = true; }

// ---- operations ----

void AIfollow::followPlayer() {
  if (monsterIsFreezed) return;
  if (!maniacSeePlayer) {
    maniacSeePlayer = true;
    if (breath_) breath_->maniacBreathFast();
    if (scream_) scream_->maniacSeePlayer();
    footstepPlaying = false;  // the next step starts the running footsteps
  }
  // He closes in to within his reach: the design's 4.5 would leave a player standing still
  // out of his 4.0 reach for ever.
  setStoppingDistance(std::min(4.5f, attackRange - 0.5f));
  setAgentSpeed(chaseSpeed);
  if (agentMoving()) {
    setClipSpeed("Walk", 2.0f);
    if (!footstepPlaying) playFootsteps(true);
  } else {
    crossFade("idle");
    stopFootsteps();
  }
  startHittingPlayer = false;
  target = player;
}

void AIfollow::randomNav() {
  if (monsterIsFreezed) return;
  if (!(timerOnOff && timer >= kWaitAtPoint - kEps)) return;
  waypointWaitTime = true;
  setAgentSpeed(0);
  if (agentMoving()) {
    setClipSpeed("Walk", 1.4f);
    playFootsteps(false);
  } else {
    crossFade("idle");
    stopFootsteps();
  }
  // All nineteen points: the design draws 1..7 here, which would keep his patrol on the ground
  // floor and the upper hall for ever after the first point.
  number = static_cast<float>(Random::inclusive(1, 19));
  newNav();
}

void AIfollow::newNav() {
  setAgentSpeed(patrolSpeed);
  setStoppingDistance(0);
  waypointWaitTime = false;
  Stucktimer = 0;
  if (GameObject* p = navPoint(static_cast<int>(number))) target = p;
}

// ---- sequences ----

void AIfollow::startAttack() {
  target = player;
  attackingPlayer = true;
  if (!attack_.running()) attack_ = startSequence(attackPlayer());
}

void AIfollow::strikePlayer() {
  // The blow ends the player's day by the road of a deadly fall: the view drops to the floor.
  stopHittingPlayer = true;
  if (scream_) scream_->swordHit();
  if (arm_) arm_->smash();
  if (auto* caught = player ? player->getComponentInChildren<playerCaught>(true) : nullptr)
    caught->startSequence(caught->fallingDead());
}

Sequence AIfollow::attackPlayer() {
  stopFootsteps();
  setAgentSpeed(0);
  FollowPlayer = false;
  setClipSpeed("attack", 1.2f);
  crossFade("attack");
  co_await wait(kSwing);
  // The swing lands on a player still within reach and out in the open (or in the wardrobe he
  // has broken open); a player who got away or into one of her hiding places is missed.
  const bool reachable = player && player->activeInHierarchy() && distance < attackRange + 0.5f;
  if (!stopHittingPlayer && reachable) {
    strikePlayer();
  } else if (!stopHittingPlayer) {
    attackingPlayer = false;
  }
}

Sequence AIfollow::stopfollowPlayer() {
  maniacSeePlayer = false;
  FollowPlayer = false;
  if (breath_) breath_->maniacBreathSlow();
  giveUp_ = startSequence(randomNavAfterAttack());
  waypointWaitTime = true;
  timerStop = false;
  co_await wait(5.0f);
}

Sequence AIfollow::randomNavAfterAttack() {
  setAgentSpeed(patrolSpeed);
  setStoppingDistance(0);
  setClipSpeed("Walk", 1.4f);
  maniacMoving = false;  // his motion stage starts the walk again
  playFootsteps(false);
  stopFollow = true;
  FollowPlayer = false;
  char name[8];
  std::snprintf(name, sizeof name, "Nav%d", Random::inclusive(1, 19));
  if (GameObject* p = find(name)) target = p;
  co_await wait(10.0f);
  crossFade("idle");
  maniacMoving = false;
  stopFootsteps();
  attackingPlayer = false;
  logLine("Now Move On!!");
  Stucktimer = 0;
}

Sequence AIfollow::afterFollow() {
  logLine("Now Move On!!");
  co_await wait(8.0f);
}

Sequence AIfollow::stopAndAttack() {
  co_await wait(3.0f);
  if (player) {
    Vec3 to = player->transform().position() - transform().position();
    to.y = 0;
    if (to.sqrLength() > 1e-6f) transform().setRotation(Quat::lookRotation(to));
  }
  co_await wait(6.0f);
}

Sequence AIfollow::smashLocker() {
  Ref<GameObject> door = lockerDoor_;
  setAgentSpeed(0);
  stopFootsteps();
  if (door) {
    Vec3 to = door->transform().position() - transform().position();
    to.y = 0;
    if (to.sqrLength() > 1e-6f) transform().setRotation(Quat::lookRotation(to));
  }
  setClipSpeed("attack", 1.2f);
  crossFade("attack");
  co_await wait(kSwing);
  // The wardrobe gives way: the door flies open and he has the player in front of him.
  if (arm_) arm_->smash();
  if (door)
    playDoorClip(door.get(), door->compareTag(tags::garde1Closed) ? "Garde1Open" : "VgarderobDoorOpen");
  ManiacOpenLocker = ManiacSeeLocker = false;
  lockerDoor_ = nullptr;
  seePlayer = PlayerVisible = true;
  playerVisibleTimer = kSightTime;
}

// ---- the frame ----

// 1. The freeze stops him for good; noted once.
bool AIfollow::freezeStage() {
  if (monsterIsFreezed && !disableMonster) {
    disableMonster = true;
    setAgentSpeed(0);
    setClipSpeed("attack", 0);
    setClipSpeed("Walk", 0);
    stopFootsteps();
    if (breath_) breath_->maniafreezed();
    logLine("NOS!!!");
  }
  return monsterIsFreezed;
}

// 2. A hit staggers him for two seconds, his hand harmless meanwhile.
bool AIfollow::hurtStage(float dt) {
  if (!monsterHurt) return false;
  Collider* hand = monsterHand ? monsterHand->getComponent<Collider>() : nullptr;
  if (timerCount2 == 2.0f) {
    crossFade("hurt");
    if (hand) hand->setEnabled(false);
    if (breath_) breath_->maniachurt();
  }
  setAgentSpeed(0);
  timerCount2 -= dt;
  if (timerCount2 < 0) {
    monsterHurt = false;
    if (hand) hand->setEnabled(true);
    timerCount2 = 2.0f;
    setAgentSpeed(seePlayer ? chaseSpeed : patrolSpeed);
  }
  return monsterHurt;
}

// 3.
void AIfollow::measureStage() {
  const Vec3 at = transform().position();
  if (player) distance = vetla::distance(player->transform().position(), at);
  if (target) distanceWaypoint = vetla::distance(target->transform().position(), at);
}

// 4. Walk or stand.
void AIfollow::motionStage() {
  if (agentMoving()) {
    if (!maniacMoving) {
      maniacMoving = true;
      crossFade("Walk");
      footstepPlaying = false;
    }
    if (!FollowPlayer && !seePlayer) setClipSpeed("Walk", 1.4f);
    if (!footstepPlaying) playFootsteps(seePlayer);
  } else if (maniacMoving) {
    maniacMoving = false;
    crossFade("idle");
    stopFootsteps();
  }
  if (GameObject* hand = maniacHandSmash.get(); hand && hand->activeSelf() != seePlayer)
    hand->setActive(seePlayer);
}

bool AIfollow::canSeePlayer() const {
  GameObject* eyeObj = playerEye ? playerEye.get() : player.get();
  if (!eyeObj || !eyeObj->activeInHierarchy() || !yellowRay1) return false;
  const Vec3 from = yellowRay1->transform().position();
  const Vec3 to = eyeObj->transform().position();
  const Vec3 d = to - from;
  if (d.sqrLength() > seeRange * seeRange) return false;
  if (angleBetween(transform().forward(), d) > sightAngle) return false;
  RaycastHit hit;
  if (!Physics::linecast(from, to, hit, kSightMask)) return true;
  return isPlayerHit(hit.gameObject());
}

// His own sight: a fresh sighting lasts ten seconds.
void AIfollow::lookStage() {
  if (!canSeePlayer()) return;
  seePlayer = PlayerVisible = true;
  playerVisibleTimer = kSightTime;
}

// 5. A sighting runs out; hiding cuts what is left of it to four seconds, once.
void AIfollow::sightTimerStage(float dt) {
  if (seePlayer && !attackingPlayer) {
    playerVisibleTimer -= dt;
    if (playerVisibleTimer <= 0) {
      seePlayer = false;
      logLine("Timer på 0");
      playerVisibleTimer = kSightTime;
    }
  }
  if (playerHiding) {
    if (!reduseraTimerHiding && playerVisibleTimer > kHidingSightTime) playerVisibleTimer = kHidingSightTime;
    reduseraTimerHiding = true;
  } else {
    reduseraTimerHiding = false;
  }
}

// 6. Attack at reach, chase within sight range; a hidden player he saw hide is followed.
void AIfollow::decideStage() {
  if (stopHittingPlayer) return;
  if (!playerHiding) {
    if (distance < attackRange && seePlayer && !ManiacOpenLocker) {
      startAttack();
    } else if (distance > attackRange && distance < seeRange && seePlayer) {
      attackingPlayer = false;
      followPlayer();
      if (!FollowPlayer) {
        FollowPlayer = true;
        if (scream_) scream_->ManiacScream();
      }
    }
  } else if (seePlayer && PlayerVisible && distance < attackRange) {
    startAttack();
  } else if (seePlayer && !PlayerVisible) {
    followPlayer();
    if (ManiacSeeLocker && !ManiacOpenLocker) {
      ManiacOpenLocker = true;
      logLine("Står vid skåpet");
    }
  }
}

// The wardrobe he saw the player climb into: at arm's reach of it he breaks it open.
void AIfollow::lockerStage() {
  if (!ManiacOpenLocker || smash_.running() || attack_.running()) return;
  GameObject* door = lockerDoor_.get();
  if (!door) {
    ManiacOpenLocker = false;
    return;
  }
  Vec3 d = door->transform().position() - transform().position();
  d.y = 0;
  if (d.length() < attackRange) smash_ = startSequence(smashLocker());
}

// 7. Ten seconds at a point, then the next.
void AIfollow::patrolTimerStage(float dt) {
  if (timerOnOff && !timerStop) timer += dt;
  if (distanceWaypoint < kNearPoint && !attackingPlayer && !FollowPlayer && !seePlayer) {
    timerOnOff = true;
    randomNav();
  }
  if (timer >= kWaitAtPoint - kEps) {
    timerOnOff = false;
    timer = 0;
  }
}

// 8. His destination every frame; losing the player starts the give-up.
void AIfollow::destinationStage() {
  if (seePlayer && distance < seeRange && !smash_.running()) {
    target = player;
    stopFollow = false;
    if (!attackingPlayer) followPlayer();
  }
  if (!seePlayer && !stopFollow) {
    // He stops first and then sets off for his give-up point: in the other order (as the
    // design lists it) the stop would come after the give-up's walk and hold him for the 40 s
    // of his stuck watchdog.
    stopFollow = true;
    crossFade("idle");
    maniacMoving = false;
    stopFootsteps();
    setAgentSpeed(0);
    FollowPlayer = false;
    startSequence(stopfollowPlayer());
  }
  // A new destination only when the target has moved half a unit: each one plans his way
  // again over the mesh, and a running player would otherwise cost a plan every frame.
  if (NavMeshAgent* a = navComponent.get(); a && target) {
    const Vec3 at = target->transform().position();
    if (target.get() != destinationOf_ || (at - destinationAt_).sqrLength() > 0.25f || !a->hasDestination()) {
      a->setDestination(at);
      destinationOf_ = target.get();
      destinationAt_ = at;
    }
  }
}

// 9. His eye ray keeps a sighting fresh while it rests on the player.
void AIfollow::eyeRayStage() {
  if (!seePlayer || !yellowRay1) return;
  const Transform& t = yellowRay1->transform();
  RaycastHit hit;
  if (!Physics::raycast(t.position(), t.forward(), hit, yellowRayLenght, kSightMask)) return;
  if (isPlayerHit(hit.gameObject())) {
    PlayerVisible = true;
    DoorOpenVisible = DoorClosedVisible = false;
    playerVisibleTimer = kSightTime;
  } else {
    PlayerVisible = false;
  }
}

void AIfollow::resetDoorTimers() {
  seeClosedDoorTimer = 3.0f;
  seeClosedGarderobDoorTimer = 3.0f;
}

void AIfollow::resumeWalk() {
  atDoor_ = false;
  setAgentSpeed(seePlayer ? chaseSpeed : patrolSpeed);
}

// 10. A closed door in front of him: he stands, counts three seconds and smashes it open.
void AIfollow::doorStage(float dt) {
  // Standing at a point or over the player he meets no door: no ray until he walks again.
  if (!yellowRay2 || (!atDoor_ && !agentMoving())) return;
  // Walking, he looks for a door every third frame (he meets it at most 0.25 units later); at a
  // door every frame, for his count.
  if (!atDoor_ && ++doorRayFrame_ % 3 != 0) return;
  const Transform& t = yellowRay2->transform();
  RaycastHit hit;
  GameObject* door = Physics::raycast(t.position(), t.forward(), hit, doorRayLenght, kSightMask)
                         ? hit.gameObject()
                         : nullptr;
  const DoorRule* rule = door ? doorRuleFor(door->tag()) : nullptr;
  seeLockerDoor = rule && rule->wardrobe;
  // On a chase a wardrobe is broken open only when he saw the player climb in (the locker
  // rule); otherwise a player who hid unseen would be found by any wardrobe door he faces.
  if (rule && rule->wardrobe && (seePlayer || giveUp_.running())) rule = nullptr;
  if (!rule) {
    if (atDoor_) resumeWalk();
    resetDoorTimers();
    DoorClosedVisible = false;
    return;
  }
  DoorClosedVisible = true;
  if (!atDoor_) {
    atDoor_ = true;
    setAgentSpeed(0);
    crossFade("idle");
    maniacMoving = false;
    stopFootsteps();
  }
  float& count = rule->wardrobe ? seeClosedGarderobDoorTimer : seeClosedDoorTimer;
  count -= dt;
  if (count >= 0) return;
  logLine(rule->wardrobe ? "See garderobDoor" : "See Closed Door");
  setClipSpeed("attack", 1.2f);
  crossFade("attack");
  if (arm_) arm_->smash();
  playDoorClip(door, rule->openClip);
  resetDoorTimers();
  resumeWalk();
}

// 11. Close to a player he cannot see: he turns to where he is and waits at his reach.
void AIfollow::closeTurnStage(float dt) {
  if (!(seePlayer && !PlayerVisible && distance < attackRange) || !target) return;
  Vec3 to = target->transform().position() - transform().position();
  to.y = 0;
  if (to.sqrLength() < 1e-6f) return;
  transform().setRotation(slerp(transform().rotation(), Quat::lookRotation(to), RobotRotatespeed * dt));
  setStoppingDistance(std::min(4.5f, attackRange - 0.5f));
}

// 12. Forty seconds without reaching a point sends him elsewhere.
void AIfollow::stuckStage(float dt) {
  if (!StucktimerOnOff) return;
  Stucktimer += dt;
  if (Stucktimer > kStuck && !seePlayer && !giveUp_.running()) {
    Stucktimer = 0;
    giveUp_ = startSequence(randomNavAfterAttack());
  }
}

// The hunt music follows his chase: in from his first sight of the player, out once he lets go.
void AIfollow::syncHuntMusic() {
  if (maniacSeePlayer == huntMusicOn_) return;
  huntMusicOn_ = maniacSeePlayer;
  // Its player sleeps in the house until his first chase, so with him off nothing of it runs.
  if (auto* music = on<FadeHuntMusic>(huntMusicHolder)) {
    music->setEnabled(true);
    music->hunting(huntMusicOn_);
  }
}

void AIfollow::update() {
  const float dt = Time::deltaTime();
  syncHuntMusic();
  if (freezeStage()) return;
  if (hurtStage(dt)) return;
  if (stopHittingPlayer) {
    // The blow has landed: he stands over the player while the day ends.
    setAgentSpeed(0);
    noteState();
    return;
  }
  measureStage();
  motionStage();
  lookStage();
  sightTimerStage(dt);
  decideStage();
  lockerStage();
  patrolTimerStage(dt);
  destinationStage();
  eyeRayStage();
  doorStage(dt);
  closeTurnStage(dt);
  stuckStage(dt);
  // His hand is raised exactly while he sees the player.
  if (GameObject* hand = maniacHandSmash.get(); hand && hand->activeSelf() != seePlayer)
    hand->setActive(seePlayer);
  noteState();
}

void AIfollow::reflect(Fields<AIfollow>& f) {
  f.field("target", &AIfollow::target);
  f.field("nav1", &AIfollow::nav1);
  f.field("nav2", &AIfollow::nav2);
  f.field("nav3", &AIfollow::nav3);
  f.field("nav4", &AIfollow::nav4);
  f.field("nav5", &AIfollow::nav5);
  f.field("nav6", &AIfollow::nav6);
  f.field("nav7", &AIfollow::nav7);
  f.field("nav8", &AIfollow::nav8);
  f.field("nav9", &AIfollow::nav9);
  f.field("nav10", &AIfollow::nav10);
  f.field("nav11", &AIfollow::nav11);
  f.field("nav12", &AIfollow::nav12);
  f.field("nav13", &AIfollow::nav13);
  f.field("nav14", &AIfollow::nav14);
  f.field("nav15", &AIfollow::nav15);
  f.field("nav16", &AIfollow::nav16);
  f.field("nav17", &AIfollow::nav17);
  f.field("nav18", &AIfollow::nav18);
  f.field("nav19", &AIfollow::nav19);
  f.field("player", &AIfollow::player);
  f.field("playerEye", &AIfollow::playerEye);
  f.field("navComponent", &AIfollow::navComponent);
  f.field("animationHolder", &AIfollow::animationHolder);
  f.field("monsterHeadAnim", &AIfollow::monsterHeadAnim);
  f.field("yellowRay1", &AIfollow::yellowRay1);
  f.field("yellowRay2", &AIfollow::yellowRay2);
  f.field("maniacHandSmash", &AIfollow::maniacHandSmash);
  f.field("monsterHand", &AIfollow::monsterHand);
  f.field("breathSoundHolder", &AIfollow::breathSoundHolder);
  f.field("screamSoundHolder", &AIfollow::screamSoundHolder);
  f.field("huntMusicHolder", &AIfollow::huntMusicHolder);
  f.field("startPoint", &AIfollow::startPoint);
  f.field("gameController", &AIfollow::gameController);
  f.field("maniacFootstepsWalk", &AIfollow::maniacFootstepsWalk);
  f.field("maniacFootstepsFollow", &AIfollow::maniacFootstepsFollow);
  f.field("seePlayer", &AIfollow::seePlayer);
  f.field("attackingPlayer", &AIfollow::attackingPlayer);
  f.field("FollowPlayer", &AIfollow::FollowPlayer);
  f.field("stopFollow", &AIfollow::stopFollow);
  f.field("playerHiding", &AIfollow::playerHiding);
  f.field("PlayerVisible", &AIfollow::PlayerVisible);
  f.field("DoorOpenVisible", &AIfollow::DoorOpenVisible);
  f.field("DoorClosedVisible", &AIfollow::DoorClosedVisible);
  f.field("timerOnOff", &AIfollow::timerOnOff);
  f.field("timerStop", &AIfollow::timerStop);
  f.field("waypointStop", &AIfollow::waypointStop);
  f.field("waypointWaitTime", &AIfollow::waypointWaitTime);
  f.field("maniacMoving", &AIfollow::maniacMoving);
  f.field("footstepPlaying", &AIfollow::footstepPlaying);
  f.field("monsterHurt", &AIfollow::monsterHurt);
  f.field("monsterIsFreezed", &AIfollow::monsterIsFreezed);
  f.field("disableMonster", &AIfollow::disableMonster);
  f.field("reduseraTimerHiding", &AIfollow::reduseraTimerHiding);
  f.field("seeLockerDoor", &AIfollow::seeLockerDoor);
  f.field("ManiacSeeLocker", &AIfollow::ManiacSeeLocker);
  f.field("ManiacOpenLocker", &AIfollow::ManiacOpenLocker);
  f.field("stopHittingPlayer", &AIfollow::stopHittingPlayer);
  f.field("maniacSeePlayer", &AIfollow::maniacSeePlayer);
  f.field("startHittingPlayer", &AIfollow::startHittingPlayer);
  f.field("StucktimerOnOff", &AIfollow::StucktimerOnOff);
  f.field("timer", &AIfollow::timer);
  f.field("number", &AIfollow::number);
  f.field("damp", &AIfollow::damp);
  f.field("seeRange", &AIfollow::seeRange);
  f.field("sightAngle", &AIfollow::sightAngle);
  f.field("attackRange", &AIfollow::attackRange);
  f.field("stopFollowRange", &AIfollow::stopFollowRange);
  f.field("RobotRotatespeed", &AIfollow::RobotRotatespeed);
  f.field("distance", &AIfollow::distance);
  f.field("distanceWaypoint", &AIfollow::distanceWaypoint);
  f.field("playerVisibleTimer", &AIfollow::playerVisibleTimer);
  f.field("yellowRayLenght", &AIfollow::yellowRayLenght);
  f.field("doorRayLenght", &AIfollow::doorRayLenght);
  f.field("seeOpenDoorTimer", &AIfollow::seeOpenDoorTimer);
  f.field("seeClosedDoorTimer", &AIfollow::seeClosedDoorTimer);
  f.field("seeClosedGarderobDoorTimer", &AIfollow::seeClosedGarderobDoorTimer);
  f.field("timerCount2", &AIfollow::timerCount2);
  f.field("Stucktimer", &AIfollow::Stucktimer);
  f.field("patrolSpeed", &AIfollow::patrolSpeed);
  f.field("chaseSpeed", &AIfollow::chaseSpeed);
  f.op("followPlayer", &AIfollow::followPlayer);
  f.op("randomNav", &AIfollow::randomNav);
  f.op("newNav", &AIfollow::newNav);
  f.op("attackPlayer", &AIfollow::attackPlayer);
  f.op("stopfollowPlayer", &AIfollow::stopfollowPlayer);
  f.op("randomNavAfterAttack", &AIfollow::randomNavAfterAttack);
  f.op("stopAndAttack", &AIfollow::stopAndAttack);
  f.op("afterFollow", &AIfollow::afterFollow);
  f.op("smashLocker", &AIfollow::smashLocker);
  f.op("dayStarted", &AIfollow::dayStarted);
  f.op("dayEnded", &AIfollow::dayEnded);
  f.op("alertedByBats", &AIfollow::alertedByBats);
  f.op("hurt", &AIfollow::hurt);
  f.op("freeze", &AIfollow::freeze);
}

VETLA_REGISTER(AIfollow);

}  // namespace vetla
