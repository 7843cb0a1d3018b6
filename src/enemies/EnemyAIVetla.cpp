/*
 * Runs Vetla's hunt as a chain of stages in fixedUpdate, over one shared set of flags, timers and
 * a single `target`. Other behaviours only set flags through the named calls (sees, heardNoise,
 * playerHid, shotByGun and the like); the stages act on them in the next step. Distances are
 * measured first, then come patrol, sight, search, doors, capture and hiding places, and a later
 * stage may overwrite the speed or target an earlier one set, so their order matters. Longer
 * actions such as a capture, a knock-out or laying a trap run as sequences beside the steps. The
 * day-end calls clear the chase, so that the next morning begins with a patrol point.
 */
#include "enemies/EnemyAIVetla.h"

#include "audio/sound_effects.h"
#include "daycycle/VetlaGoneText.h"
#include "daycycle/furnitureControlls.h"
#include "daycycle/playerCaught.h"
#include "daycycle/playerCaughtUnderBed.h"
#include "daycycle/playerDead.h"
#include "enemies/vetla_sounds.h"
#include "hiding/bedEyes.h"
#include "hiding/soundEffectsBeds.h"
#include "mechanisms/fadeUpDownTeddyMusic.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/animation.h"
#include "platform/difficulty.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/player_crawl.h"

namespace vetla {

namespace {

// Timers add the step time; a limit "reached" after n steps must not miss by a rounding error.
constexpr float kEps = 1e-4f;
// With kEps at 0.0001, a sum of 9.99995 already counts as 10, while 9.999 does not.
bool reached(float t, float limit) { return t >= limit - kEps; }

constexpr float kPatrolSpeed = 1.2f;
constexpr float kPatrolAnim = 0.9f;
// Measured from her body to her target. Arriving at a point, checking a hiding place and the mode
// of that name share this bound, so a change here moves all three.
constexpr float kArrival = 4.0f;
// Beyond this distance waypointStart is armed again. It overlaps kArrival on purpose of the flags:
// at 3.5 units with waypointStart off, one step arms it and the next counts as the arrival.
constexpr float kRearm = 3.0f;
constexpr float kWaitAtPoint = 10.0f;
constexpr float kWatchdog = 60.0f;
// A door out of her ray for less than this keeps its count: a locked door's rattle swings the
// leaf out of the ray, and starting again each time held her at the door for ever.
constexpr float kDoorMissGrace = 1.0f;
// Longer than kHidingCheck, so a check that starts as she loses sight of him can finish before the
// chase runs out.
constexpr float kLostSight = 5.0f;
constexpr float kSearch = 8.0f;
constexpr float kHidingCheck = 3.0f;
constexpr float kEyeGrey = 7.0f;
constexpr Color kEyeRed{0.612f, 0.0f, 0.0f, 1.0f};
constexpr Color kEyeGreyColor{0.588f, 0.588f, 0.588f, 1.0f};

// Noise markers are found and recognised by this exact name alone. A marker named otherwise is
// neither run to by noiseStage nor searched at by arrivalStage.
const char* const kMarker = "TempNavObjects(Clone)";

}  // namespace

// ---- small helpers ----

void EnemyAIVetla::crossFade(std::string_view clip) {
  // Does nothing until start() has looked up anim_, or when the holder carries no Animation.
  if (Animation* a = anim_.get()) a->crossFade(clip);
}

void EnemyAIVetla::setWalkSpeed(float s) {
  // Looked up when she starts; a day end or a return can come before that.
  Animation* a = anim_ ? anim_.get() : on<Animation>(animationHolder);
  if (a) a->setSpeed("Walk", s);
}

void EnemyAIVetla::setAgentSpeed(float s) {
  if (NavMeshAgent* a = navComponent.get()) a->speed = s;
}

void EnemyAIVetla::setStoppingDistance(float d) {
  if (NavMeshAgent* a = navComponent.get()) a->stoppingDistance = d;
}

// Compares with exactly zero, so the slightest drift still counts as moving. Without an agent she
// counts as standing.
bool EnemyAIVetla::agentMoving() const {
  NavMeshAgent* a = navComponent.get();
  return a && a->velocity() != Vec3::zero();
}

void EnemyAIVetla::setEyeColor(Color c) {
  if (MeshRenderer* r = eyeRenderer_.get()) r->color = c;
}

// Returns the address of the member itself, which lets start() rewire it. Numbers out of range are
// clamped: 0 gives nav1 and 20 gives nav16.
Ref<GameObject>* EnemyAIVetla::navSlot(int k) {
  Ref<GameObject>* slots[16] = {&nav1, &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,  &nav8,
                                &nav9, &nav10, &nav11, &nav12, &nav13, &nav14, &nav15, &nav16};
  return slots[clamp(k, 1, 16) - 1];
}

// The result is null when that point is not wired, so callers test it before they use it. The
// const_cast is there only because navSlot is not const; nothing is written through it.
GameObject* EnemyAIVetla::navPoint(int drawn) const {
  // 1-2 -> Nav1, 3-4 -> Nav2, ..., 31-32 -> Nav16.
  int k = (clamp(drawn, 1, 32) + 1) / 2;
  return const_cast<EnemyAIVetla*>(this)->navSlot(k)->get();
}

// Two numbers lead to each of the sixteen points. The same point can come up twice running, and
// nothing moves until newNav or clearPursuit turns the number into a target.
void EnemyAIVetla::drawNumber() { number = static_cast<float>(Random::inclusive(1, 32)); }

// Turns by at most speed times the step time per call, so a full turn takes several steps. Both
// length tests keep a near-zero vector, which has no direction, away from lookRotation.
void EnemyAIVetla::turnToward(Vec3 wanted) {
  if (wanted.sqrLength() < 1e-8f) return;
  Transform& t = transform();
  Vec3 fwd = rotateTowards(t.forward(), wanted, speed * Time::deltaTime());
  if (fwd.sqrLength() < 1e-8f) return;
  t.setRotation(Quat::lookRotation(fwd));
}

// ---- start ----

void EnemyAIVetla::start() {
  // Whatever these four held before she starts is dropped, so she does not begin a scene knocked
  // out or with the player caged.
  hitByArrow = hitByGun = bastuKilled = playerInPrison = false;
  // Look-ups by name; a wired value stays when the scene lacks the name.
  if (auto* a = gameObject().getComponent<NavMeshAgent>()) navComponent = a;
  if (GameObject* o = find("Player")) player = o;
  if (GameObject* o = find("Main Camera")) playerPos = o;
  char name[8];
  for (int k = 1; k <= 16; ++k) {
    // "Nav16" and its closing zero take six of the eight bytes.
    std::snprintf(name, sizeof name, "Nav%d", k);
    if (GameObject* o = find(name)) *navSlot(k) = o;
  }
  // Nav1 stands in first, so she still has a goal when the drawn point is missing.
  target = nav1;
  drawNumber();
  if (GameObject* p = navPoint(static_cast<int>(number))) target = p;
  setAgentSpeed(kPatrolSpeed);

  // The two values belong together: the first is her agent's speed in a chase or toward a noise,
  // the second the speed of the "Walk" clip that goes with it. Change one and her feet no longer
  // match her pace.
  switch (difficulty()) {
    case Difficulty::Normal:
      vetlasVarSpeed = 4.3f, vetlasAnimSpeed = 2.0f;
      break;
    case Difficulty::Easy:
      vetlasVarSpeed = 3.0f, vetlasAnimSpeed = 1.5f;
      break;
    case Difficulty::Hard:
      vetlasVarSpeed = 5.0f, vetlasAnimSpeed = 2.7f;
      break;
    case Difficulty::Extreme:
      vetlasVarSpeed = 7.0f, vetlasAnimSpeed = 3.3f;
      break;
    case Difficulty::Unknown:
      break;  // designer values
  }

  // These components are looked up once. A holder exchanged later is not noticed, and an empty one
  // leaves the reference null, which each user tests.
  anim_ = animationHolder ? animationHolder->getComponent<Animation>() : nullptr;
  eyeRenderer_ = vetlaEyeColor ? vetlaEyeColor->getComponent<MeshRenderer>() : nullptr;
  teddyFade_ = on<fadeUpDownTeddyMusic>(teddyMusicHolder);
  footstep_ = on<VetlaFootstep>(animationHolder);
}

// ---- operations ----

void EnemyAIVetla::newNav() {
  // Callers draw a number first, or she gets the same point again. Those that want a pending noise
  // dropped also clear vetlaHearObject first: while it is set, the leftovers stay and no cleaning
  // is started.
  if (defeated()) return;
  droppingBeartrap = false;
  if (!vetlaHearObject) {
    // Noise leftovers go once nothing is pending; the house is tidied a little later.
    std::vector<GameObject*> found = findAllWithTag(tags::noiseobject);
    NPoints.assign(found.begin(), found.end());
    for (Ref<GameObject>& o : NPoints)
      if (o) destroy(o.get());
    NPoints.clear();
    // Returns at once; the sequence itself waits 15 s before the house is tidied.
    startSequence(cleaning());
  }
  setWalkSpeed(kPatrolAnim);
  if (NavMeshAgent* a = navComponent.get(); a && target) a->setDestination(target->transform().position());
  setAgentSpeed(kPatrolSpeed);
  // The new target reaches her agent through arrivalStage: in the same step when the watchdog
  // called, in the next one after a wait, a search or a door, since those stages run later.
  if (GameObject* p = navPoint(static_cast<int>(number))) target = p;
}

// Sets up the pace and target of a chase but not the chase flags; sightStage sets those.
// hidingStage calls it again on step after step, so it must stay harmless when repeated.
void EnemyAIVetla::followPlayer() {
  if (defeated()) return;
  droppingBeartrap = false;
  setAgentSpeed(vetlasVarSpeed);
  // She halts 2 units from her target, inside the 4 or 4.5 units that groundStage sets for a
  // capture, so stopping does not keep her out of reach.
  setStoppingDistance(2.0f);
  crossFade(agentMoving() ? "Walk" : "idle");
  setWalkSpeed(vetlasAnimSpeed);
  // A chase cancels a search under way and empties its count, so the next search lasts its full 8
  // s.
  startTimerSearch = VetlaSearching = false;
  timerSearch = 0;
  target = player;
}

// Turns toward `target`, which in a chase can also be the bed, coffin or car that hidingSeenStage
// chose.
void EnemyAIVetla::facePlayer() {
  if (defeated() || !target) return;
  turnToward(target->transform().position() - transform().position());
}

void EnemyAIVetla::facePlayerBed() {
  // Flags and points are paired by index, so both lists must keep the same order: entry 3 is
  // hidingInCoffin4 with coffintargetTemp4.
  const bool flags[6] = {hidingUnderBed1, hidingUnderBed2,  hidingUnderBed3,
                         hidingInCoffin4, hidingInCoffinBY, hidingInCar};
  Ref<GameObject>* points[6] = {&bedtargetTemp1,    &bedtargetTemp2,     &bedtargetTemp3,
                                &coffintargetTemp4, &coffintargetTempBY, &cartargetTemp};
  for (int i = 0; i < 6; ++i) {
    GameObject* p = points[i]->get();
    // A place without a wired point is passed over and she keeps her present heading.
    if (!flags[i] || !p) continue;
    Vec3 at = p->transform().position();
    transform().lookAt(at);
    turnToward(at - transform().position());
  }
}

void EnemyAIVetla::VetlaDecisions() {
  if (defeated()) return;
  // In a chase she faces her target below 4 units and forgets the closeness above 6. Between the
  // two nothing changes, so a player stepping back from 3.9 to 4.1 does not make playerNearVetla
  // flicker.
  if (chasing()) {
    if (distance < 4.0f)
      facePlayer();
    else if (distance > 6.0f)
      playerNearVetla = false;
  } else if (distance > 6.0f && !(target == player.get() && player) && !VetlaGonnaSmack) {
    // Outside a chase the closeness also holds while he is her target or still touches her
    // trigger. The extra test of `player` matters because an empty target would otherwise equal an
    // empty player.
    playerNearVetla = false;
  }
}

// ---- body trigger ----

void EnemyAIVetla::onTriggerStay(Collider& other) {
  // Touching her makes him her target without starting a chase: neither vetlaIsFollow nor
  // huntPlayer is set here. A player who hides is ignored, or her body brushing his hiding place
  // would give him away.
  if (!other.gameObject().compareTag(tags::Player) || defeated() || playerHiding) return;
  playerNearVetla = true;
  VetlaGonnaSmack = true;
  target = player;
}

void EnemyAIVetla::onTriggerExit(Collider& other) {
  // Only the touch itself ends here. playerNearVetla outlasts it until VetlaDecisions finds him
  // more than 6 units away, so she goes on turning toward him for a while.
  if (other.gameObject().compareTag(tags::Player)) VetlaGonnaSmack = false;
}

// ---- the step ----

// 1. The teddy turns her eyes red and starts its music; 7 s after it is put down they go grey.
void EnemyAIVetla::teddyEyesStage(float dt) {
  // While he holds the teddy the count goes back to 0 on each step and gains one step below, so
  // the 7 s run only from the moment he puts it down. This stage comes before the capture return
  // in fixedUpdate, so her eyes change during a capture too.
  if (playerHaveTeddy) {
    setEyeColor(kEyeRed);
    vetlaEyeColorTimer = 0;
    vetlaEyeColorTimerOn = true;
    if (auto* f = teddyFade_.get()) f->startFade = true;
  }
  if (vetlaEyeColorTimerOn) {
    vetlaEyeColorTimer += dt;
    if (vetlaEyeColorTimer > kEyeGrey) {
      vetlaEyeColorTimerOn = false;
      vetlaEyeColorTimer = 0;
      setEyeColor(kEyeGreyColor);
      if (auto* f = teddyFade_.get()) f->startFade = false;
    }
  }
}

// 2. She stands upright and measures to her target and to the player's eye.
void EnemyAIVetla::measureStage() {
  Transform& tr = transform();
  if (!defeated()) {
    Quat q = tr.rotation();
    // Only the x part of the quaternion is cleared; the other three keep their values. A lookAt at
    // something higher or lower than she is can tilt her, and this undoes it one step later.
    if (q.x != 0.0f) {
      q.setComponent(0, 0.0f);  // keeps her upright
      tr.setRotation(q);
    }
    // Two measures with different uses: distanceWaypoint runs from her body to her target and
    // decides arrivals and hiding checks, while `distance` runs from eye to eye and decides
    // captures and VetlaDecisions. If a reference is missing, the last value stays.
    if (target) distanceWaypoint = vetla::distance(tr.position(), target->transform().position());
    if (playerPos && vetlaEye)
      distance = vetla::distance(playerPos->transform().position(), vetlaEye->transform().position());
  }
}

// 4. A missing target becomes Nav1; 60 s without a chase or a point drops a pending noise.
void EnemyAIVetla::watchdogStage(float dt) {
  Transform& tr = transform();
  if (!defeated() && !target) {
    // A target can vanish under her, for instance when the noise leftovers are destroyed.
    target = nav1;
    // Measure to the new target: a stale distance would count as arriving at Nav1.
    if (target) distanceWaypoint = vetla::distance(tr.position(), target->transform().position());
  }
  if (!chasing() && !vetlaLookUnderBed && !defeated()) {
    // Arriving and waiting at points do not set this count back; seeing him, losing him, checking
    // a hiding place and a day end do. So about once a minute outside a chase she draws a new
    // point, whatever she was walking to.
    safeTimer += dt;
    if (reached(safeTimer, kWatchdog)) {
      safeTimer = 0;
      // With the player as her target only the count starts over: no point is drawn and a pending
      // noise stays.
      if (!(target && target->name() == "Player")) {
        vetlaHearObject = false;
        drawNumber();
        newNav();
      }
    }
  }
}

// 4. An arrow or a shot knocks her out, once.
void EnemyAIVetla::defeatStartStage() {
  // ragdollSpawn lets the knock-out start once, and restartAfterDefeat arms it again. When both
  // flags are set in one step the arrow wins, and its body falls after 3 s instead of at once.
  if (hitByArrow && !ragdollSpawn) {
    ragdollSpawn = true;
    setAgentSpeed(0);
    gameObject().setTag(tags::Untagged);
    crossFade("arrowHit");
    if (Animation* a = anim_.get()) a->setSpeed("arrowHit", 0.8f);
    startSequence(vetlaHitByArrow());
  } else if (hitByGun && !ragdollSpawn) {
    ragdollSpawn = true;
    setAgentSpeed(0);
    vetlaHitByGun();
  }
}

// 5. Her walking and standing clips, cross-faded once per change.
void EnemyAIVetla::motionClipStage() {
  if (!defeated() && !vetlaLookUnderBed) {
    if (agentMoving()) {
      // Re-arms the standing clip: stopWalk lets it fade in once per stop, not again on each step
      // she stands.
      stopWalk = false;
      VetlaMoving = true;
      if (chasing() && seePlayer) {
        crossFade("Walk");
        setWalkSpeed(vetlasAnimSpeed);
        setStoppingDistance(2.0f);
      }
      // The patrol pace is written on each step she moves, so a door stop and the laying of a trap
      // are left out: their speed of 0 would be overwritten while she is still slowing down. For a
      // pending noise, noiseStage raises the pace again later in the same step.
      if (!chasing() && !doorPause() && !droppingBeartrap) {
        crossFade("Walk");
        setWalkSpeed(kPatrolAnim);
        setAgentSpeed(kPatrolSpeed);
      }
    } else {
      VetlaMoving = false;
      if (!stopWalk) {
        stopWalk = true;
        // A capture or a hunt keeps its own clip, so no standing clip is laid over it.
        if (!attackingPlayer && !huntPlayer) crossFade(vetlaHearObject ? "Look" : "idle");
      }
    }
  }
}

// 6. Her destination, and arriving at a patrol point or a noise marker.
void EnemyAIVetla::arrivalStage() {
  NavMeshAgent* agent = navComponent.get();
  if (target && !defeated() && !vetlaLookUnderBed) {
    // Sent on each step because the target can move, as the player does, or be exchanged by a
    // later stage of the step before.
    if (agent) agent->setDestination(target->transform().position());
    if (!seePlayer && !chasing() && !VetlaSearching) {
      // waypointStart makes one arrival count once. With prisondoorClosed set any distance counts,
      // so she need not walk anywhere for the arrival to happen.
      if ((prisondoorClosed || distanceWaypoint < kArrival) && waypointStart && !waypointStop) {
        waypointStop = true;
        waypointStart = false;
        timer = 0;
        // At a noise marker she searches; at a patrol point only the wait of waitAtPointStage
        // follows.
        if (target->name() == kMarker) {
          startTimerSearch = VetlaSearching = true;
          startSequence(cleaning());
        }
      } else if (distanceWaypoint > kRearm && !waypointStop) {
        waypointStart = true;
      }
    }
  }
}

// 7. Ten seconds at a reached point, then the next one.
void EnemyAIVetla::waitAtPointStage(float dt) {
  // The wait stands still while a search runs and goes on from where it was afterwards.
  if (waypointStop && !startTimerSearch && !defeated()) timer += dt;
  if (reached(timer, kWaitAtPoint) && !defeated() && !vetlaLookUnderBed) {
    // The stop is lifted during a chase as well; only the drawing of a new point is left out,
    // since that would take the player away as her target.
    waypointStop = false;
    waypointStart = true;
    timer = 0;
    if (!chasing()) {
      drawNumber();
      newNav();
    }
  }
}

// 8. Sight starts a chase; 5 s without it ends the chase in a search.
void EnemyAIVetla::sightStage(float dt) {
  // The teddy counts as sight here. It sets timerSee to 0 on each step, so the 5 s below cannot
  // fill and the chase lasts as long as he holds it, even out of her view.
  if ((seePlayer || playerHaveTeddy) && !vetlaLookUnderBed && !defeated()) {
    vetlaHearObject = false;
    timerSee = 0;
    safeTimer = 0;
    // huntPlayer marks the step in which the hunt begins, so followPlayer is called here once and
    // not on every step he is seen.
    if (!huntPlayer) {
      huntPlayer = true;
      if (!chasing()) {
        vetlaIsFollow = true;
        followPlayer();
      }
    }
  }
  if (chasing() && !defeated()) {
    if (seePlayer) {
      seePlayerTimer = false;
      timerSee = safeTimer = 0;
    } else {
      seePlayerTimer = true;
    }
  }
  // Example: lost for 4 s and then seen again, the count is back at 0 and the chase goes on. After
  // 5 s unbroken the chase flags fall and the search begins in the same step, as searchStage comes
  // next.
  if (seePlayerTimer && !defeated()) {
    timerSee += dt;
    if (reached(timerSee, kLostSight)) {
      seePlayerTimer = vetlaIsFollow = huntPlayer = false;
      timerSee = safeTimer = 0;
      startTimerSearch = VetlaSearching = true;
    }
  }
}

// 9. The search on the spot; at 8 s she goes back to her rounds, lays a trap and speaks.
void EnemyAIVetla::searchStage(float dt) {
  if (startTimerSearch && !vetlaLookUnderBed && !defeated()) {
    if (VetlaSearching) {
      // Set on each step, because motionClipStage may have given her the patrol pace earlier in
      // the same one.
      setAgentSpeed(0);
      if (!agentMoving()) crossFade("Look");
    }
    timerSearch += dt;
    if (reached(timerSearch, kSearch)) {
      crossFade(agentMoving() ? "Walk" : "idle");
      setWalkSpeed(kPatrolAnim);
      // Must come before newNav, which removes the noise leftovers only when nothing is pending.
      vetlaHearObject = false;
      if (!chasing()) {
        startTimerSearch = VetlaSearching = false;
        timerSearch = 0;
        if (!doorPause()) setAgentSpeed(kPatrolSpeed);
        drawNumber();
        newNav();
        // Only starts the sequence: the trap comes after a further 10 s, when she is on her way to
        // the new point.
        startSequence(dropBearTrap());
        const bool laugh = playerInPrison && prisondoorClosed;
        if (auto* voice = on<VetlaSounds>(vetlaSounds)) {
          if (laugh)
            voice->vetlaSkrattar();
          else
            voice->startVetlaSound();
        }
      }
    }
  }
}

// 14. A pending noise: she runs to its marker at her chase pace.
void EnemyAIVetla::noiseStage() {
  // A noise written straight into her flags while she is down (a trap's snap) is dropped too:
  // her hidden body must not run to it, nor she after it once back on her feet.
  if (defeated()) {
    // Cleared on each step she is down, so a noise set directly by another behaviour does not
    // outlive the step.
    vetlaHearObject = false;
    return;
  }
  if (!seePlayer && !chasing() && vetlaHearObject) {
    // Looked up again on each step while the noise is pending. If the marker is gone she makes for
    // Nav1 instead of keeping an empty target.
    GameObject* marker = find(kMarker);
    target = marker ? marker : nav1.get();
    // At a door her stop is respected. Otherwise this has to follow motionClipStage, which has
    // just set the patrol pace.
    if (!doorPause()) setAgentSpeed(vetlasVarSpeed);
    setWalkSpeed(vetlasAnimSpeed);
    droppingBeartrap = false;
  }
}

// 17. A player who touched her is turned toward, unless he hides.
void EnemyAIVetla::closeTurnStage() {
  // Aims at playerPos, not at `target`, so it turns her toward him even while she walks to a
  // patrol point. VetlaDecisions runs just before and may already have cleared playerNearVetla.
  Transform& tr = transform();
  if (playerNearVetla && !playerGetCaught && !playerHiding && playerPos)
    turnToward(playerPos->transform().position() - tr.position());
}

void EnemyAIVetla::fixedUpdate() {
  const float dt = Time::deltaTime();
  teddyEyesStage(dt);
  measureStage();
  // 3. A capture in progress: only the fall stop and the capture check run.
  if (playerGetCaught) {
    // After a fall there is no grab to play, so she is only brought to a stand. The flags hold her
    // here until a day end clears them.
    if (playerFallDeath) {
      setAgentSpeed(0);
      crossFade("idle");
    }
    captureStage();
    noteState();
    return;
  }
  // Stages that set the pace run from general to particular: patrol first, then search, door and
  // noise. The last one to write decides the step, so moving a stage changes what she does.
  watchdogStage(dt);
  defeatStartStage();
  motionClipStage();
  arrivalStage();
  waitAtPointStage(dt);
  sightStage(dt);
  searchStage(dt);
  doorStage(dt);
  groundStage();
  captureStage();
  if (playerGetCaught) {  // she has just caught him: the rest waits for the day end
    noteState();
    return;
  }
  hidingStage(dt);
  noiseStage();
  hidingSeenStage();
  VetlaDecisions();
  closeTurnStage();
  saunaStage(dt);
  // Comes last, so the log shows the mode after all stages have had their say.
  noteState();
}

// These words go into the log. The return after the switch covers a value outside the enum.
const char* modeName(VetlaMode m) {
  switch (m) {
    case VetlaMode::Defeated:
      return "defeated";
    case VetlaMode::Capturing:
      return "capturing";
    case VetlaMode::LookingUnderBed:
      return "looking under a bed";
    case VetlaMode::CheckingHidingPlace:
      return "checking a hiding place";
    case VetlaMode::Chasing:
      return "chasing";
    case VetlaMode::LostSight:
      return "lost sight";
    case VetlaMode::AtDoor:
      return "at a door";
    case VetlaMode::Searching:
      return "searching";
    case VetlaMode::LayingTrap:
      return "laying a trap";
    case VetlaMode::Investigating:
      return "investigating";
    case VetlaMode::WaitingAtPoint:
      return "waiting at a point";
    case VetlaMode::Patrol:
      return "patrolling";
  }
  return "patrolling";
}

// The one reading of her flags as a mode; the first that holds wins.
VetlaMode EnemyAIVetla::mode() const {
  // The order settles overlaps: a knocked-out Vetla with the chase flags still set reads as
  // Defeated, and a noise pending during a search reads as Searching.
  if (defeated()) return VetlaMode::Defeated;
  if (playerGetCaught) return VetlaMode::Capturing;
  if (vetlaLookUnderBed) return VetlaMode::LookingUnderBed;
  // Uses the same distance as hidingStage. In a chase with him under a bed, 3.5 units from her
  // target reads as checking and 5 units as chasing or lost sight.
  if (chasing() && (playerHidingUnderBed || playerInCoffinOrCar()) && distanceWaypoint < kArrival)
    return VetlaMode::CheckingHidingPlace;
  if (chasing()) return seePlayerTimer ? VetlaMode::LostSight : VetlaMode::Chasing;
  if (doorPause()) return VetlaMode::AtDoor;
  if (startTimerSearch && VetlaSearching) return VetlaMode::Searching;
  if (droppingBeartrap) return VetlaMode::LayingTrap;
  if (vetlaHearObject) return VetlaMode::Investigating;
  if (waypointStop) return VetlaMode::WaitingAtPoint;
  return VetlaMode::Patrol;
}

// Writes one line per change instead of one per step, for example "Vetla: patrolling (target
// Nav4)". logged_ forces the very first line, when there is nothing to compare with.
void EnemyAIVetla::noteState() {
  const VetlaMode m = mode();
  GameObject* t = target.get();
  // A new patrol point or marker is worth a line too; other target changes are not.
  const bool newGoal = t != loggedTarget_ && (m == VetlaMode::Patrol || m == VetlaMode::Investigating);
  if (logged_ && m == loggedMode_ && !newGoal) return;
  logged_ = true;
  loggedMode_ = m;
  loggedTarget_ = t;
  std::string line = "Vetla: ";
  line += modeName(m);
  if (t) {
    line += " (target ";
    line += t->name();
    line += ")";
  }
  logLine(line);
}

// ---- what the others tell her ----

namespace {
// A hiding place's two flags: the kind of place, and which one of them.
struct PlaceFlags {
  // Pointers to members, applied as this->*f.kind. playerHid and playerLeft thereby set and clear
  // the same pair, and a new hiding place needs its entry only in flagsOf.
  bool VetlaPerception::*kind;
  bool VetlaPerception::*place;
};
// The three beds share one kind flag, while each coffin and the car has its own. Bed2, for
// example, gives playerHidingUnderBed with hidingUnderBed2.
PlaceFlags flagsOf(HidingPlace where) {
  using P = VetlaPerception;
  switch (where) {
    case HidingPlace::Bed1:
      return {&P::playerHidingUnderBed, &P::hidingUnderBed1};
    case HidingPlace::Bed2:
      return {&P::playerHidingUnderBed, &P::hidingUnderBed2};
    case HidingPlace::Bed3:
      return {&P::playerHidingUnderBed, &P::hidingUnderBed3};
    case HidingPlace::Coffin:
      return {&P::playerHidingInCoffin, &P::hidingInCoffin4};
    case HidingPlace::CoffinBackyard:
      return {&P::playerHidingInCoffinBackyard, &P::hidingInCoffinBY};
    case HidingPlace::Car:
      return {&P::playerHidingInCar, &P::hidingInCar};
  }
  return {&P::playerHidingUnderBed, &P::hidingUnderBed1};
}
}  // namespace

// Only stores the sighting; sightStage and captureStage judge it in the next step.
void EnemyAIVetla::sees(bool seen) { seePlayer = seen; }

void EnemyAIVetla::heardNoise(bool restartSearchTimer) {
  if (defeated()) return;  // knocked out, she hears nothing (the shot that downs her included)
  vetlaHearObject = true;
  // A new noise breaks off the search under way. Without restartSearchTimer the count is kept:
  // broken off at 5 s, the next search ends after 3 more.
  startTimerSearch = VetlaSearching = false;
  if (restartSearchTimer) timerSearch = 0;
}

void EnemyAIVetla::playerHid(HidingPlace where) {
  const PlaceFlags f = flagsOf(where);
  this->*f.kind = this->*f.place = true;
  playerNearVetla = false;  // she stops turning toward a player who is no longer there
}

// Clears just the pair of this place; playerHiding, set by the hiding volumes, is left alone.
void EnemyAIVetla::playerLeft(HidingPlace where) {
  const PlaceFlags f = flagsOf(where);
  this->*f.kind = this->*f.place = false;
}

// Clears all ten flags that flagsOf can name, so it also serves when the caller does not know
// which place he was in.
void EnemyAIVetla::playerOutOfHidingPlaces() {
  playerHidingUnderBed = playerHidingInCoffin = playerHidingInCoffinBackyard = playerHidingInCar = false;
  hidingUnderBed1 = hidingUnderBed2 = hidingUnderBed3 = false;
  hidingInCoffin4 = hidingInCoffinBY = hidingInCar = false;
}

void EnemyAIVetla::playerInHidingVolume(bool in) { playerHiding = in; }

// A crawl hole sets both flags: playerHiding stops her trigger and her turning toward him, and
// playerInHole rules out a capture however near she is.
void EnemyAIVetla::playerInCrawlHole(bool in) { playerInHole = playerHiding = in; }

void EnemyAIVetla::playerInCage(bool in) { playerInPrison = in; }

void EnemyAIVetla::reachedCageDoor(bool firstVisit) {
  // A later visit only lifts the cage state, and arrivals depend on distance again.
  if (!firstVisit) {
    prisondoorClosed = false;
    return;
  }
  // She has him caged: every point counts as reached and she laughs when her search ends.
  prisondoorClosed = true;
  vetlaHearObject = false;
  startTimerSearch = true;
  // Starting at 4 of the 8 s, the search ends about 4 s from now. searchStage then finds the
  // player caged and the door closed, and she laughs.
  timerSearch = 4.0f;
}

void EnemyAIVetla::playerHasTeddy(bool has) { playerHaveTeddy = has; }

// Setting playerGetCaught puts fixedUpdate on its short path and keeps captureStage from starting
// a capture of its own. No capture is announced from here.
void EnemyAIVetla::playerFellToDeath() { playerGetCaught = playerFallDeath = true; }

// Sets the flag only. defeatStartStage starts the knock-out, and since that stage is skipped
// during a capture, so is the fall until the capture is over.
void EnemyAIVetla::shotByGun() { hitByGun = true; }

void EnemyAIVetla::shotByArrow() { hitByArrow = true; }

void EnemyAIVetla::restartAfterDefeat() {
  // ragdollSpawn has to go along with the hit flags, or the next arrow or shot would start no
  // knock-out.
  hitByArrow = hitByGun = bastuKilled = ragdollSpawn = false;
  vetlaInBastu = false;
  bastuTimer = 15;
  bastuDoorTimer = 20;
  bastuTimeOff = false;
  setAgentSpeed(vetlasVarSpeed);
  setWalkSpeed(vetlasAnimSpeed);
}

void EnemyAIVetla::enteredSauna() { vetlaInBastu = true; }

void EnemyAIVetla::leftSauna() {
  // With the bar down she is shut in, whatever her volume says.
  if (!bastuBomNere) vetlaInBastu = false;
  // Both countdowns are filled again, also when the bar keeps her in.
  bastuTimer = 15.0f;
  bastuDoorTimer = 20.0f;
}

void EnemyAIVetla::saunaHeater(bool heaterOn) {
  bastuswitchOn = heaterOn;
  // A heating that was broken off does not go on from where it stood: its countdown is filled
  // again.
  if (!heaterOn) bastuTimer = 20;
}

void EnemyAIVetla::saunaBar(bool down) {
  bastuBomNere = down;
  // Lifting the bar empties the count toward the door opening, so a later stay begins it anew.
  if (!down) bastuSafeTimer = 0;
}

void EnemyAIVetla::dayStarted() {
  timerBed = 0;
  playerNearVetla = false;
  playerHaveTeddy = false;
  playerHiding = false;
  vetlaInBastu = false;
  bastuTimer = 15;
  bastuDoorTimer = 20;
  bastuTimeOff = false;
  // The day ends leave the last capture in place, so it can still be asked for until the morning.
  lastCapture_ = Capture::None;
}

void EnemyAIVetla::dayEnded() {
  // Releases the capture. With playerGetCaught left on, fixedUpdate would leave early on each step
  // and she would never patrol again.
  playerGetCaught = attackingPlayer = huntPlayer = false;
  clearPursuit();
  playerFallDeath = playerInHole = false;
  if (playerInPrison) playerInPrison = prisondoorClosed = false;
}

void EnemyAIVetla::dayEndedUnderBed() {
  playerGetCaught = attackingPlayer = huntPlayer = false;
  clearPursuit();
  // Has to be cleared here: while it is set, the watchdog, walking clips, arrivals, sight and
  // search all stand still.
  vetlaLookUnderBed = false;
  hidingUnderBed1 = hidingUnderBed2 = hidingUnderBed3 = false;
  playerHidingUnderBed = playerInHole = false;
}

void EnemyAIVetla::clearPursuit() {
  // Left on, the chase of the day before would be what she does first the next morning: in
  // "lost sight" at her chase pace, straight to him.
  seePlayer = vetlaIsFollow = huntPlayer = seePlayerTimer = false;
  timerSee = 0;
  startTimerSearch = VetlaSearching = false;
  timerSearch = 0;
  vetlaHearObject = false;
  playerNearVetla = VetlaGonnaSmack = false;
  safeTimer = 0;
  // Her next point is a patrol point, drawn as every new point is, reached at her walking pace;
  // having arrived at the point before is no longer hers.
  waypointStop = false;
  // Armed at once, so a point drawn close by still counts as reached.
  waypointStart = true;
  timer = 0;
  drawNumber();
  // distanceWaypoint still belongs to the old target here, but measureStage renews it before
  // arrivalStage reads it in the next step.
  if (GameObject* point = navPoint(static_cast<int>(number))) target = point;
  // Her agent is looked up when she first runs; a day end can come before that.
  NavMeshAgent* agent = navComponent ? navComponent.get() : gameObject().getComponent<NavMeshAgent>();
  if (agent) agent->speed = kPatrolSpeed;
  if (auto* a = on<Animation>(animationHolder)) a->setSpeed("Walk", kPatrolAnim);
}

void EnemyAIVetla::announceCapture(Capture how) {
  // Two ways on from here: a player found under a bed gets the day end of playerCaughtUnderBed,
  // any other capture goes to his playerCaught.
  lastCapture_ = how;
  if (how == Capture::FoundUnderBed) {
    // The under-bed day end runs on her, as a sequence of hers.
    if (auto* under = on<playerCaughtUnderBed>(gameController)) startSequence(under->EndDayUnderBed());
    return;
  }
  // The player's capture view and day end take it from here.
  for (GameObject* h : {player.get(), Player.get()}) {
    // Asks for inactive children too, since parts of the player can be switched off while he
    // hides. The first playerCaught found takes the capture and the loop ends, so he is not taken
    // twice.
    if (auto* c = h ? h->getComponentInChildren<playerCaught>(true) : nullptr) {
      c->takenByVetla();
      return;
    }
  }
}

// ---- doors ----

void EnemyAIVetla::playDoorClip(GameObject* door, std::string_view clip) {
  // The clip lives on the door object or on one of its parents (the hinge rig).
  for (GameObject* o = door; o; o = o->parent()) {
    // The nearest object that has the clip plays it, and the climb stops there. If none up to the
    // root has it, nothing plays and the caller is not told.
    if (Animation* a = o->getComponent<Animation>(); a && a->hasClip(clip)) {
      a->play(clip);
      return;
    }
  }
}

// Undoes a door stop with the pace that fits what she is doing now, since a chase can have begun
// or ended while she stood there.
void EnemyAIVetla::resumeAfterDoor() {
  if (chasing()) {
    setAgentSpeed(vetlasVarSpeed);
    setWalkSpeed(vetlasAnimSpeed);
  } else {
    setAgentSpeed(kPatrolSpeed);
    setWalkSpeed(kPatrolAnim);
  }
  crossFade(agentMoving() ? "Walk" : "idle");
}

void EnemyAIVetla::stopForDoor() {
  // With him in view she is not stopped by a door, and with the teddy in his hands only her clip
  // changes while her agent keeps its speed.
  if (seePlayer) return;
  if (playerHaveTeddy)
    crossFade("idle");
  else
    setAgentSpeed(0);
}

void EnemyAIVetla::doorStage(float dt) {
  if (playerGetCaught || !doorRay) return;
  const Transform& rt = doorRay->transform();
  RaycastHit hit;
  GameObject* door =
      Physics::raycast(rt.position(), rt.forward(), hit, 3.0f, kAllLayers) ? hit.gameObject() : nullptr;
  // The ray reaches 3 units over all layers, and a hit without a tag counts as no door. A wall in
  // between therefore ends the sighting like empty air.
  if (!door || door->compareTag(tags::Untagged)) {
    vetlaSeeDoor = vetlaSeeLockedDoor = stopSeeLockedDoor = false;
    // A door she stops seeing starts from nothing next time, but a locked door's count
    // survives a moment out of her ray.
    doorMissSeconds_ += dt;
    // Example: 3 s into a locked door, a gap of 0.4 s goes on from 3, while a gap of 1.2 s starts
    // again at 0. For other doors the count is dropped in the first step without one.
    if (!lockedDoorCounting_ || doorMissSeconds_ >= kDoorMissGrace) {
      seeClosedDoorTimer = 0;
      lockedDoorCounting_ = false;
    }
    return;
  }
  doorMissSeconds_ = 0;
  if (defeated()) return;

  const std::string& tag = door->tag();
  // Only a locked door she is still working on keeps its count through a gap; not one she has
  // given up, nor the sauna door while it holds her.
  lockedDoorCounting_ = tag == tags::innerdoorLocked && !stopSeeLockedDoor && !heldInSauna(door);
  if (tag == tags::innerdoorClosed || tag == tags::smalldoorClosed) {
    vetlaSeeDoor = true;
    stopForDoor();
    seeClosedDoorTimer += dt;
    if (!agentMoving()) crossFade("idle");
    // The clip follows the tag, and the count goes back to 0 so that the next closed door gets its
    // own 2 s.
    if (reached(seeClosedDoorTimer, 2.0f)) {
      playDoorClip(door, tag == tags::innerdoorClosed ? "InnerdoorOpen" : "SmallDoorOpen");
      resumeAfterDoor();
      seeClosedDoorTimer = 0;
    }
  } else if (tag == tags::innerdoorLocked) {
    // After giving up she ignores the locked door until her ray has met no door for at least one
    // step, which clears the flag above.
    if (stopSeeLockedDoor) return;
    vetlaSeeLockedDoor = true;
    seeClosedDoorTimer += dt;
    stopForDoor();
    if (!agentMoving()) crossFade("idle");
    // One count drives it all: rattling up to 2 s, standing until 4 s, then opening the door. If
    // her ray still meets a locked door at 10 s, she gives up and draws another point.
    if (seeClosedDoorTimer <= 2.0f) playDoorClip(door, "InnerdoorLocked");
    if (reached(seeClosedDoorTimer, 4.0f)) {
      if (!heldInSauna(door)) playDoorClip(door, "InnerdoorOpen");
      // Comes after stopForDoor, which has just set her speed to 0 again in this step; from 4 s on
      // this line has the last word.
      resumeAfterDoor();
    }
    if (reached(seeClosedDoorTimer, 10.0f)) {
      vetlaSeeLockedDoor = false;
      stopSeeLockedDoor = true;
      seeClosedDoorTimer = 0;
      // A noise behind the door is given up with it, otherwise noiseStage would send her straight
      // back.
      vetlaHearObject = false;
      drawNumber();
      newNav();
    }
  } else if (tag == tags::bastudoorLocked) {
    if (stopSeeLockedDoor) return;
    vetlaSeeLockedDoor = true;
    seeClosedDoorTimer += dt;
    if (!seePlayer) {
      crossFade("idle");
      setAgentSpeed(0);
    }
    // With this tag she never opens the door: she waits 4 s, gets her pace back and at 10 s takes
    // another point. It must follow the stop above, which is repeated on each step.
    if (reached(seeClosedDoorTimer, 4.0f)) resumeAfterDoor();
    if (reached(seeClosedDoorTimer, 10.0f)) {
      vetlaSeeLockedDoor = stopSeeLockedDoor = false;
      seeClosedDoorTimer = 0;
      vetlaHearObject = false;
      drawNumber();
      newNav();
    }
  } else if (tag == tags::garde1Closed) {
    vetlaSeeDoor = true;
    // Outside a chase she pays this door no more heed than noting it.
    if (!chasing()) return;
    if (seePlayer) {
      seePlayerTimer = false;
      timerSee = safeTimer = 0;
    } else if (playerHiding) {
      // She lost him and he hides, so she stops and opens the door after 2 s. seePlayerTimer runs
      // meanwhile, and its 5 s leave room for that.
      setAgentSpeed(0);
      seeClosedDoorTimer += dt;
      if (!agentMoving()) crossFade("idle");
      seePlayerTimer = true;
      if (reached(seeClosedDoorTimer, 2.0f)) {
        playDoorClip(door, "Garde1Open");
        resumeAfterDoor();
        seeClosedDoorTimer = 0;
      }
    }
  }
}

// Compares with the one sauna door, so any other locked door opens to her as usual.
bool EnemyAIVetla::heldInSauna(const GameObject* door) const {
  // The sauna's own timers end her stay: the heat kills her, or the door opens 30 s after it
  // locked with the heater off. Until then she may rattle the door but not open it.
  return door && door == bastuDoor.get() && vetlaInBastu && bastuBomNere &&
         (bastuswitchOn || StartbastuSafeTimer);
}

// ---- ground ray ----

void EnemyAIVetla::groundStage() {
  if (!checkGround) return;
  RaycastHit hit;
  if (!Physics::raycast(checkGround->transform().position(), Vec3::down(), hit, 5.0f)) return;
  GameObject* g = hit.gameObject();
  if (g->name() == "StairColliderC" && !seeStairs) {
    seeStairs = true;
    // On the stairs her reach grows by half a unit: at 4.3 units from eye to eye she catches him
    // there but not on the floor. The value stays until the ray meets "Golv", as other ground does
    // not change it.
    attackDistance = 4.5f;
  } else if (g->name() == "Golv" && seeStairs) {
    seeStairs = false;
    attackDistance = 4.0f;
    setWalkGrus(false);
  }
  // The tag alone picks the footstep kind. Ground with neither tag keeps the last one.
  if (g->compareTag(tags::grus))
    setWalkGrus(true);
  else if (g->compareTag(tags::golv))
    setWalkGrus(false);
}

// ---- capture rule ----

void EnemyAIVetla::captureStage() {
  if (distance < attackDistance && seePlayer && !vetlaLookUnderBed && !playerInCoffinOrCar() && !defeated() &&
      !playerInHole && !playerGetCaught) {
    // Set before the sequence starts: from here on this condition is false and fixedUpdate takes
    // its short path, so one capture cannot begin twice.
    playerGetCaught = attackingPlayer = true;
    startSequence(Playercaught());
    if (playerPos) transform().lookAt(playerPos->transform().position());
  }
}

// ---- hiding places ----

void EnemyAIVetla::hidingStage(float dt) {
  if (playerGetCaught || defeated()) return;
  // Near her target she deals with the hiding place; farther off, the last branch keeps an open
  // chase going.
  if (distanceWaypoint < kArrival) {
    if (playerHidingUnderBed && chasing()) {
      if (agentMoving() && !vetlaLookUnderBed) crossFade("idle");
      setAgentSpeed(0);
      facePlayerBed();
      // Counts up to 3 s beside the bed. Once she looks, the count stays at 0, so the block below
      // runs one time per look.
      if (!vetlaLookUnderBed) timerBed += dt;
      if (reached(timerBed, kHidingCheck) && playerHidingUnderBed) {
        if (optionButton) optionButton->setActive(false);
        crossFade("lookBed");
        vetlaLookUnderBed = true;
        timerBed = safeTimer = 0;
        if (allBedButtons) allBedButtons->setActive(false);
        const bool beds[3] = {hidingUnderBed1, hidingUnderBed2, hidingUnderBed3};
        GameObject* sounds[3] = {soundHolder1.get(), soundHolder2.get(), soundHolder3.get()};
        for (int i = 0; i < 3; ++i) {
          if (!beds[i]) continue;
          if (i == 0) {
            if (auto* e = on<bedEyes>(bedCam1)) e->lookAtVetla = true;
          } else if (i == 1) {
            if (auto* e = on<bedEyes>(bedCam2)) e->lookAtVetla = true;
          } else if (auto* e = on<bedEyes>(bedCam3)) {
            e->lookAtVetla = true;
          }
          // The first bed whose flag is set plays its sound; the flag keeps a second one silent
          // and is released after the loop for the next time.
          if (!soundPlaying) {
            soundPlaying = true;
            if (auto* bedSounds = sounds[i] ? sounds[i]->getComponent<soundEffectsBeds>() : nullptr)
              bedSounds->playerCaught();
          }
        }
        announceCapture(Capture::FoundUnderBed);
        soundPlaying = false;
      }
    } else if ((playerHidingInCoffin || playerHidingInCoffinBackyard || playerHidingInCar) && chasing()) {
      setAgentSpeed(0);
      facePlayerBed();
      if (agentMoving()) crossFade("idle");
      if (!vetlaLookUnderBed) timerBed += dt;
      // Asked again at the end of the count, so a player who climbed out in time is not pulled
      // out.
      if (reached(timerBed, kHidingCheck) && playerInCoffinOrCar()) {
        if (optionButton) optionButton->setActive(false);
        if (allBedButtons) allBedButtons->setActive(false);
        timerBed = safeTimer = 0;
        // The pull-out is a capture: hold the capture state so it is not started again.
        playerGetCaught = attackingPlayer = true;
        startSequence(Playercaught());
      }
    }
  } else if (!playerHidingUnderBed && !playerInCoffinOrCar() && chasing()) {
    // Repeated on each step beyond 4 units, which also makes him her target again after he has
    // left a hiding place she was heading for.
    followPlayer();
  }
}

void EnemyAIVetla::hidingSeenStage() {
  // Applies when she sees him in a chase while he is in a hiding place: she then heads for the
  // place's own point.
  if (!seePlayer || !chasing()) return;
  if (playerHidingUnderBed) {
    if (hidingUnderBed1) target = bedtargetTemp1;
    if (hidingUnderBed2) target = bedtargetTemp2;
    if (hidingUnderBed3) target = bedtargetTemp3;
    // Ends the sighting, so captureStage does not grab him through the bed and the 3 s check of
    // hidingStage decides. Coffins and the car need no such line, as captureStage excludes them
    // itself.
    seePlayer = false;
    setStoppingDistance(2.0f);
    droppingBeartrap = false;
  } else if (playerHidingInCoffin) {
    target = coffintargetTemp4;
  } else if (playerHidingInCoffinBackyard) {
    target = coffintargetTempBY;
  } else if (playerHidingInCar) {
    target = cartargetTemp;
  }
}

// ---- sauna ----

void EnemyAIVetla::lockBastuDoor() {
  // Locks once per stay: saunaStage asks for this flag before it calls.
  bastuTimeOff = true;
  // With this tag doorStage treats it as any locked door, and heldInSauna is what keeps her from
  // opening it.
  if (bastuDoor) bastuDoor->setTag(tags::innerdoorLocked);
  if (bastuDoorCarv)
    if (auto* o = bastuDoorCarv->getComponent<NavMeshObstacle>()) o->carving = false;
}

void EnemyAIVetla::saunaStage(float dt) {
  if (!vetlaInBastu) return;
  // With the heater on, both countdowns run together. From their usual 15 and 20 s the heat ends
  // first, with 5 s still left for the door.
  if (bastuswitchOn && bastuBomNere) {
    bastuTimer -= dt;
    bastuDoorTimer -= dt;
    if (bastuTimer <= kEps) {
      // Leaving the sauna state here keeps the death from starting again on the next step.
      vetlaInBastu = false;
      bastuKilled = true;
      setAgentSpeed(0);  // a dead body does not walk on
      // The heat death borrows the arrow's sequence for its 3 s wait, body and message, without
      // the arrow's clip.
      startSequence(vetlaHitByArrow());
    }
    if (bastuDoorTimer <= kEps && !bastuTimeOff) lockBastuDoor();
  } else if (!bastuswitchOn && bastuBomNere) {
    if (!bastuTimeOff) {
      bastuDoorTimer -= dt;
      if (bastuDoorTimer <= kEps) {
        lockBastuDoor();
        // With the heater off, 20 s pass until the door locks and 30 more until it opens, about 50
        // s in all.
        StartbastuSafeTimer = true;
        bastuSafeTimer = 0;
      }
    }
    if (StartbastuSafeTimer) {
      bastuSafeTimer += dt;
      if (reached(bastuSafeTimer, 30.0f)) {
        StartbastuSafeTimer = false;
        playDoorClip(bastuDoor.get(), "InnerdoorOpen");
      }
    }
  }
  // With heater off and bar up, the door countdown is held full, so it starts from 20 whenever the
  // bar comes down.
  if (!bastuswitchOn && !bastuBomNere) bastuDoorTimer = 20.0f;
}

// ---- sequences ----

Sequence EnemyAIVetla::Playercaught() {
  // Checked when the sequence begins, since she may be knocked out or he may have reached a crawl
  // hole by then.
  if (defeated() || playerInHole) co_return;
  auto standUp = [this] {
    if (playerHukaKnapp)
      if (auto* c = playerHukaKnapp->getComponent<playerCrawl>()) c->standUp();
    if (playerHukaKnappParent) playerHukaKnappParent->setActive(false);
  };
  soundEffects* bank = playerSounds ? playerSounds->getComponent<soundEffects>() : nullptr;

  // Without playerCaughtLastTime there is no blow: he stands up, the capture is announced and she
  // stops. With it he is first taken out of his hiding place and then struck.
  if (!playerCaughtLastTime) {
    if (playerHidingUnderBed) co_return;
    standUp();
    if (!agentMoving()) crossFade("idle");
    announceCapture(Capture::Grabbed);
    VetlaGonnaSmack = false;
    setAgentSpeed(0);
    co_return;
  }

  if (playerHidingUnderBed) {
    setAgentSpeed(0);
    co_return;
  }
  // `player` and `Player` are two references: the first is moved to the spot, the second is
  // switched on. The move comes first, so he does not appear at his old place.
  auto moveOut = [this](Ref<GameObject>& to, Ref<GameObject>& head) {
    if (player && to) player->transform().setPosition(to->transform().position());
    if (Player) Player->setActive(true);
    if (head) head->setActive(false);
  };
  // Follows the order of the branches below, so the car's sound plays only when neither coffin
  // flag is set.
  const bool fromCar = !playerHidingInCoffin && !playerHidingInCoffinBackyard && playerHidingInCar;
  if (playerHidingInCoffin) {
    moveOut(PlayerCoffinPos, coffinHead1);
    if (coffinLock) coffinLock->transform().setLocalEulerAngles({-153.846f, 0, 0});
  } else if (playerHidingInCoffinBackyard) {
    moveOut(PlayerCoffinBYPos, coffinHead2);
    if (coffinLockBY) coffinLockBY->transform().setLocalEulerAngles({165.669f, 0, 0});
  } else if (playerHidingInCar) {
    moveOut(PlayerCarPos, carHead);
  } else {
    playerNearVetla = VetlaGonnaSmack = false;
  }
  setAgentSpeed(0);
  standUp();
  crossFade("Hit");
  // He is handed over before the waits, so his capture view runs while the blow is still on its
  // way.
  announceCapture(Capture::Grabbed);
  if (fromCar && bank) bank->CarOut();

  // The blow's sound comes 0.6 s into the "Hit" clip and the flash 0.3 s later, at 0.9 s.
  co_await wait(0.6f);
  // Looked up afresh, because a pointer taken before the wait may no longer be good after it.
  bank = playerSounds ? playerSounds->getComponent<soundEffects>() : nullptr;
  if (bank) bank->playerGetHit();

  co_await wait(0.3f);
  if (auto* flash = on<playerInBeartrap>(gameController)) flash->playerHit();
  VetlaGonnaSmack = false;
  setAgentSpeed(0);
}

bool EnemyAIVetla::endSceneRunning() const {
  // Without a playerDead on the controller the answer is no, and body and message appear as usual.
  auto* dead = on<playerDead>(gameController);
  // Either game-over scene: a limp body or a gone message must not turn up in the second one.
  return dead && (dead->endSceneRunning || dead->endSceneRunning2);
}

void EnemyAIVetla::setWalkGrus(bool grus) {
  if (VetlaFootstep* f = footstep_.get()) f->walkGrus = grus;
}

void EnemyAIVetla::showGoneText() {
  if (endSceneRunning()) return;
  GameObject* text = nullptr;
  // The numbering follows the cases here, not rising difficulty: text 1 is Normal and text 2 is
  // Easy. An unknown difficulty shows no message.
  switch (difficulty()) {
    case Difficulty::Normal:
      text = vetlaGoneText1.get();
      break;
    case Difficulty::Easy:
      text = vetlaGoneText2.get();
      break;
    case Difficulty::Hard:
      text = vetlaGoneText3.get();
      break;
    case Difficulty::Extreme:
      text = vetlaGoneText4.get();
      break;
    case Difficulty::Unknown:
      break;
  }
  if (!text) return;
  if (auto* t = text->getComponent<VetlaGoneText>()) t->textOnOff = true;
}

Sequence EnemyAIVetla::vetlaHitByArrow() {
  co_await wait(3.0f);
  // Asked after the wait, as an end scene can begin during those 3 s.
  if (endSceneRunning()) co_return;
  // The body is placed where she is now, before vetlaDisaper is switched off.
  if (vetlaRagdoll) instantiate(vetlaRagdoll, transform().position(), transform().rotation());
  if (vetlaDisaper) vetlaDisaper->setActive(false);
  showGoneText();
}

void EnemyAIVetla::vetlaHitByGun() {
  // Same ending as the arrow's, but at once and with its own body, vetlaForceRagdoll.
  if (endSceneRunning()) return;
  if (vetlaForceRagdoll) instantiate(vetlaForceRagdoll, transform().position(), transform().rotation());
  if (vetlaDisaper) vetlaDisaper->setActive(false);
  showGoneText();
}

Sequence EnemyAIVetla::dropBearTrap() {
  co_await wait(10.0f);
  // Asked after the 10 s, when she may be chasing, down or in the sauna; in each case this trap is
  // dropped.
  if (chasing() || defeated() || vetlaInBastu) co_return;
  setAgentSpeed(0);
  // Without this flag motionClipStage would give her the patrol pace again while she is still
  // moving, and she would walk away from the trap.
  droppingBeartrap = true;
  co_await wait(1.0f);
  if (bearTrap && bearTrapSP)
    instantiate(bearTrap, bearTrapSP->transform().position(), bearTrapSP->transform().rotation());
  co_await wait(1.0f);
  droppingBeartrap = false;
  setAgentSpeed(kPatrolSpeed);
  crossFade(agentMoving() ? "Walk" : "idle");
}

Sequence EnemyAIVetla::cleaning() {
  // The wait leaves the house as it is for a while after a noise or a new point; the controller is
  // looked up only afterwards.
  co_await wait(15.0f);
  if (auto* house = on<furnitureControlls>(gameController)) startSequence(house->cleanUp());
}

// Ties each member to the name by which scenes and scenarios reach it. A member can be renamed
// freely, but changing the quoted name breaks files that use it.
void EnemyAIVetla::reflect(Fields<EnemyAIVetla>& f) {
  f.field("vetlaEye", &EnemyAIVetla::vetlaEye);
  f.field("target", &EnemyAIVetla::target);
  f.field("bedtargetTemp1", &EnemyAIVetla::bedtargetTemp1);
  f.field("bedtargetTemp2", &EnemyAIVetla::bedtargetTemp2);
  f.field("bedtargetTemp3", &EnemyAIVetla::bedtargetTemp3);
  f.field("coffintargetTemp4", &EnemyAIVetla::coffintargetTemp4);
  f.field("coffintargetTempBY", &EnemyAIVetla::coffintargetTempBY);
  f.field("cartargetTemp", &EnemyAIVetla::cartargetTemp);
  f.field("bedCam1", &EnemyAIVetla::bedCam1);
  f.field("bedCam2", &EnemyAIVetla::bedCam2);
  f.field("bedCam3", &EnemyAIVetla::bedCam3);
  f.field("coffinHead1", &EnemyAIVetla::coffinHead1);
  f.field("coffinHead2", &EnemyAIVetla::coffinHead2);
  f.field("carHead", &EnemyAIVetla::carHead);
  // This and the next entry differ only by a capital letter and are separate references; mixing
  // them up moves or shows the wrong object.
  f.field("player", &EnemyAIVetla::player);
  f.field("Player", &EnemyAIVetla::Player);
  f.field("playerPos", &EnemyAIVetla::playerPos);
  f.field("navComponent", &EnemyAIVetla::navComponent);
  f.field("nav1", &EnemyAIVetla::nav1);
  f.field("nav2", &EnemyAIVetla::nav2);
  f.field("nav3", &EnemyAIVetla::nav3);
  f.field("nav4", &EnemyAIVetla::nav4);
  f.field("nav5", &EnemyAIVetla::nav5);
  f.field("nav6", &EnemyAIVetla::nav6);
  f.field("nav7", &EnemyAIVetla::nav7);
  f.field("nav8", &EnemyAIVetla::nav8);
  f.field("nav9", &EnemyAIVetla::nav9);
  f.field("nav10", &EnemyAIVetla::nav10);
  f.field("nav11", &EnemyAIVetla::nav11);
  f.field("nav12", &EnemyAIVetla::nav12);
  f.field("nav13", &EnemyAIVetla::nav13);
  f.field("nav14", &EnemyAIVetla::nav14);
  f.field("nav15", &EnemyAIVetla::nav15);
  f.field("nav16", &EnemyAIVetla::nav16);
  f.field("animationHolder", &EnemyAIVetla::animationHolder);
  f.field("allBedButtons", &EnemyAIVetla::allBedButtons);
  f.field("optionButton", &EnemyAIVetla::optionButton);
  f.field("doorRay", &EnemyAIVetla::doorRay);
  f.field("checkGround", &EnemyAIVetla::checkGround);
  f.field("gameController", &EnemyAIVetla::gameController);
  f.field("soundHolder1", &EnemyAIVetla::soundHolder1);
  f.field("soundHolder2", &EnemyAIVetla::soundHolder2);
  f.field("soundHolder3", &EnemyAIVetla::soundHolder3);
  f.field("vetlaSounds", &EnemyAIVetla::vetlaSounds);
  f.field("vetlaEyeColor", &EnemyAIVetla::vetlaEyeColor);
  f.field("teddyMusicHolder", &EnemyAIVetla::teddyMusicHolder);
  f.field("NPoints", &EnemyAIVetla::NPoints);
  f.field("PlayerCoffinPos", &EnemyAIVetla::PlayerCoffinPos);
  f.field("PlayerCoffinBYPos", &EnemyAIVetla::PlayerCoffinBYPos);
  f.field("PlayerCarPos", &EnemyAIVetla::PlayerCarPos);
  f.field("coffinLock", &EnemyAIVetla::coffinLock);
  f.field("coffinLockBY", &EnemyAIVetla::coffinLockBY);
  f.field("playerHukaKnapp", &EnemyAIVetla::playerHukaKnapp);
  f.field("playerHukaKnappParent", &EnemyAIVetla::playerHukaKnappParent);
  f.field("playerSounds", &EnemyAIVetla::playerSounds);
  f.field("bearTrap", &EnemyAIVetla::bearTrap);
  f.field("bearTrapSP", &EnemyAIVetla::bearTrapSP);
  f.field("vetlaRagdoll", &EnemyAIVetla::vetlaRagdoll);
  f.field("vetlaForceRagdoll", &EnemyAIVetla::vetlaForceRagdoll);
  f.field("vetlaDisaper", &EnemyAIVetla::vetlaDisaper);
  f.field("vetlaGoneText1", &EnemyAIVetla::vetlaGoneText1);
  f.field("vetlaGoneText2", &EnemyAIVetla::vetlaGoneText2);
  f.field("vetlaGoneText3", &EnemyAIVetla::vetlaGoneText3);
  f.field("vetlaGoneText4", &EnemyAIVetla::vetlaGoneText4);
  f.field("bastuDoor", &EnemyAIVetla::bastuDoor);
  f.field("bastuDoorCarv", &EnemyAIVetla::bastuDoorCarv);
  f.field("number", &EnemyAIVetla::number);
  f.field("speed", &EnemyAIVetla::speed);
  f.field("distanceWaypoint", &EnemyAIVetla::distanceWaypoint);
  f.field("distance", &EnemyAIVetla::distance);
  f.field("attackDistance", &EnemyAIVetla::attackDistance);
  // Values given here by a scene last only when the difficulty is Unknown; otherwise start()
  // replaces both.
  f.field("vetlasVarSpeed", &EnemyAIVetla::vetlasVarSpeed);
  f.field("vetlasAnimSpeed", &EnemyAIVetla::vetlasAnimSpeed);
  f.field("timer", &EnemyAIVetla::timer);
  f.field("timerSee", &EnemyAIVetla::timerSee);
  f.field("timerSearch", &EnemyAIVetla::timerSearch);
  f.field("timerBed", &EnemyAIVetla::timerBed);
  f.field("safeTimer", &EnemyAIVetla::safeTimer);
  f.field("seeClosedDoorTimer", &EnemyAIVetla::seeClosedDoorTimer);
  f.field("vetlaEyeColorTimer", &EnemyAIVetla::vetlaEyeColorTimer);
  f.field("bastuTimer", &EnemyAIVetla::bastuTimer);
  f.field("bastuDoorTimer", &EnemyAIVetla::bastuDoorTimer);
  f.field("bastuSafeTimer", &EnemyAIVetla::bastuSafeTimer);
  f.field<bool>("seePlayer", &EnemyAIVetla::seePlayer);
  f.field("vetlaIsFollow", &EnemyAIVetla::vetlaIsFollow);
  f.field("huntPlayer", &EnemyAIVetla::huntPlayer);
  f.field("seePlayerTimer", &EnemyAIVetla::seePlayerTimer);
  f.field<bool>("vetlaHearObject", &EnemyAIVetla::vetlaHearObject);
  f.field("startTimerSearch", &EnemyAIVetla::startTimerSearch);
  f.field("VetlaSearching", &EnemyAIVetla::VetlaSearching);
  f.field("waypointStart", &EnemyAIVetla::waypointStart);
  f.field("waypointStop", &EnemyAIVetla::waypointStop);
  f.field("stopWalk", &EnemyAIVetla::stopWalk);
  f.field("VetlaMoving", &EnemyAIVetla::VetlaMoving);
  f.field("attackingPlayer", &EnemyAIVetla::attackingPlayer);
  f.field("playerGetCaught", &EnemyAIVetla::playerGetCaught);
  f.field<bool>("playerFallDeath", &EnemyAIVetla::playerFallDeath);
  f.field("vetlaLookUnderBed", &EnemyAIVetla::vetlaLookUnderBed);
  f.field("vetlaSeeDoor", &EnemyAIVetla::vetlaSeeDoor);
  f.field("vetlaSeeLockedDoor", &EnemyAIVetla::vetlaSeeLockedDoor);
  f.field("stopSeeLockedDoor", &EnemyAIVetla::stopSeeLockedDoor);
  f.field("seeStairs", &EnemyAIVetla::seeStairs);
  f.field("droppingBeartrap", &EnemyAIVetla::droppingBeartrap);
  f.field("playerNearVetla", &EnemyAIVetla::playerNearVetla);
  f.field("VetlaGonnaSmack", &EnemyAIVetla::VetlaGonnaSmack);
  f.field<bool>("playerHiding", &EnemyAIVetla::playerHiding);
  f.field<bool>("playerInHole", &EnemyAIVetla::playerInHole);
  // The hiding flags belong to the base class VetlaPerception, so the address has the base's
  // member type. Writing out <bool> lets it convert to a member of EnemyAIVetla.
  f.field<bool>("playerHidingUnderBed", &EnemyAIVetla::playerHidingUnderBed);
  f.field<bool>("playerHidingInCoffin", &EnemyAIVetla::playerHidingInCoffin);
  f.field<bool>("playerHidingInCoffinBackyard", &EnemyAIVetla::playerHidingInCoffinBackyard);
  f.field<bool>("playerHidingInCar", &EnemyAIVetla::playerHidingInCar);
  f.field<bool>("hidingUnderBed1", &EnemyAIVetla::hidingUnderBed1);
  f.field<bool>("hidingUnderBed2", &EnemyAIVetla::hidingUnderBed2);
  f.field<bool>("hidingUnderBed3", &EnemyAIVetla::hidingUnderBed3);
  f.field<bool>("hidingInCoffin4", &EnemyAIVetla::hidingInCoffin4);
  f.field<bool>("hidingInCoffinBY", &EnemyAIVetla::hidingInCoffinBY);
  f.field<bool>("hidingInCar", &EnemyAIVetla::hidingInCar);
  f.field<bool>("playerHaveTeddy", &EnemyAIVetla::playerHaveTeddy);
  f.field<bool>("playerInPrison", &EnemyAIVetla::playerInPrison);
  f.field<bool>("prisondoorClosed", &EnemyAIVetla::prisondoorClosed);
  f.field<bool>("hitByArrow", &EnemyAIVetla::hitByArrow);
  f.field<bool>("hitByGun", &EnemyAIVetla::hitByGun);
  f.field<bool>("vetlaInBastu", &EnemyAIVetla::vetlaInBastu);
  f.field<bool>("bastuswitchOn", &EnemyAIVetla::bastuswitchOn);
  f.field<bool>("bastuBomNere", &EnemyAIVetla::bastuBomNere);
  f.field("bastuTimeOff", &EnemyAIVetla::bastuTimeOff);
  f.field("StartbastuSafeTimer", &EnemyAIVetla::StartbastuSafeTimer);
  f.field("bastuKilled", &EnemyAIVetla::bastuKilled);
  f.field("ragdollSpawn", &EnemyAIVetla::ragdollSpawn);
  f.field("vetlaEyeColorTimerOn", &EnemyAIVetla::vetlaEyeColorTimerOn);
  f.field("soundPlaying", &EnemyAIVetla::soundPlaying);
  f.field("playerCaughtLastTime", &EnemyAIVetla::playerCaughtLastTime);
  // Operations callable by name. Called this way, newNav draws no number of its own and reuses the
  // last one.
  f.op("newNav", &EnemyAIVetla::newNav);
  f.op("followPlayer", &EnemyAIVetla::followPlayer);
  f.op("facePlayer", &EnemyAIVetla::facePlayer);
  f.op("facePlayerBed", &EnemyAIVetla::facePlayerBed);
  f.op("VetlaDecisions", &EnemyAIVetla::VetlaDecisions);
  f.op("vetlaHitByGun", &EnemyAIVetla::vetlaHitByGun);
  f.op("Playercaught", &EnemyAIVetla::Playercaught);
  f.op("vetlaHitByArrow", &EnemyAIVetla::vetlaHitByArrow);
  f.op("dropBearTrap", &EnemyAIVetla::dropBearTrap);
  f.op("cleaning", &EnemyAIVetla::cleaning);
  // The calls of the others that take nothing, for scenarios.
  f.op("playerOutOfHidingPlaces", &EnemyAIVetla::playerOutOfHidingPlaces);
  f.op("playerFellToDeath", &EnemyAIVetla::playerFellToDeath);
  f.op("shotByGun", &EnemyAIVetla::shotByGun);
  f.op("shotByArrow", &EnemyAIVetla::shotByArrow);
  f.op("restartAfterDefeat", &EnemyAIVetla::restartAfterDefeat);
  f.op("enteredSauna", &EnemyAIVetla::enteredSauna);
  f.op("leftSauna", &EnemyAIVetla::leftSauna);
  f.op("dayStarted", &EnemyAIVetla::dayStarted);
  f.op("dayEnded", &EnemyAIVetla::dayEnded);
  f.op("dayEndedUnderBed", &EnemyAIVetla::dayEndedUnderBed);
  f.op("clearPursuit", &EnemyAIVetla::clearPursuit);
}

VETLA_REGISTER(EnemyAIVetla);

}  // namespace vetla
