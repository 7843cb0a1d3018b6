// Her per-step cycle on a small stage: patrol draw, arrival and waits, the watchdog, chase and
// lost sight, the teddy, the door table, the stairs reach and the capture rule.
#include <cmath>
#include <set>

#include "enemies/vetla_sounds.h"
#include "game/enemy_support.h"
#include "mechanisms/fadeUpDownTeddyMusic.h"
#include "platform/render.h"
#include "platform/settings.h"

using namespace vetla;
using vetla::test::EnemyTest;

namespace {

TEST_F(EnemyTest, PatrolDrawPicksTheHalfRoundedUpPointAndAnyPointCanComeAgain) {
  stage();
  // Two numbers share each point: 1 and 2 give Nav1, 3 and 4 give Nav2, and so on to 31 and 32 for
  // Nav16. A change to the draw range has to keep this pairing.
  for (int n = 1; n <= 32; ++n) {
    GameObject* p = v->navPoint(n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), "Nav" + std::to_string((n + 1) / 2)) << n;
  }
  // Each new point is one of the sixteen; over many draws all come, repeats included.
  std::set<std::string> seen;
  int repeats = 0;
  std::string last = v->target ? v->target->name() : "";
  // rfind with position 0 can match only at the start of the name, so a result of 0 means that the
  // name begins with Nav.
  ASSERT_EQ(last.rfind("Nav", 0), 0u) << "her first point is a patrol point";
  // With even draws, the chance that a given point is missing after 400 tries is (15/16)^400, far
  // below one in a billion, and about 25 immediate repeats are expected, so both checks after the
  // loop are steady.
  for (int i = 0; i < 400; ++i) {
    v->drawNumber();
    ASSERT_GE(v->number, 1.0f);
    ASSERT_LE(v->number, 32.0f);
    v->newNav();
    std::string now = v->target->name();
    repeats += now == last;
    last = now;
    seen.insert(now);
  }
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_GT(repeats, 0);
}

TEST_F(EnemyTest, ArrivalCountsBelowFourAndRearmsOnlyBeyondThree) {
  // start means that she is armed to notice an arrival, stop that she is waiting at a point. The
  // distances sit 0.05 off the limits of 4 and 3, more than the 0.024 units she covers in one 0.02
  // s step at patrol speed 1.2.
  struct Case {
    float dist;
    bool start, stop, prison;
    bool expStart, expStop;
  } cases[] = {
      {3.95f, true, false, false, false, true},    // arrived
      {4.05f, true, false, false, true, false},    // not yet
      {3.05f, false, false, false, true, false},   // far enough to re-arm
      {2.95f, false, false, false, false, false},  // too close to re-arm
      {20.0f, true, false, true, false, true},     // the prison door: any point counts at once
  };
  for (const Case& c : cases) {
    stage();
    GameObject* p = v->nav3.get();
    p->transform().setPosition({c.dist, 0, 0});
    v->target = p;
    v->waypointStart = c.start;
    v->waypointStop = c.stop;
    v->prisondoorClosed = c.prison;
    // A leftover of 5 s makes the reset visible: after an arrival only the time of the current
    // step may be on the timer.
    v->timer = 5;
    steps(1);
    EXPECT_EQ(v->waypointStart, c.expStart) << c.dist;
    EXPECT_EQ(v->waypointStop, c.expStop) << c.dist;
    if (c.expStop) {
      EXPECT_LT(v->timer, 0.03f) << "the wait starts from nothing";
    }
  }
}

TEST_F(EnemyTest, WaitsTenSecondsAtAPointThenPicksANewOne) {
  stage();
  GameObject* p = v->nav3.get();
  // At 3.5 units she is inside the arrival limit of 4, so the first step already starts the wait
  // and no walking time enters the measurement.
  p->transform().setPosition({0, 0, 3.5f});
  v->target = p;
  steps(1);
  ASSERT_TRUE(v->waypointStop);
  seconds(9.9f);
  EXPECT_TRUE(v->waypointStop);
  EXPECT_EQ(v->target.get(), p);
  // Together with the 9.9 s before it this passes the ten-second mark by a step or so, leaving
  // little room for a wait that is too long.
  seconds(0.12f);
  EXPECT_FALSE(v->waypointStop);
  EXPECT_TRUE(v->waypointStart);
  // The check compares with the drawn number and not with the old point, because the draw may pick
  // the same point again.
  EXPECT_EQ(v->target.get(), v->navPoint(static_cast<int>(v->number)));
}

TEST_F(EnemyTest, WatchdogGivesUpANoiseAfterSixtySecondsUnlessTheTargetIsThePlayer) {
  // A pending noise without a marker sends her to Nav1; after 60 s she drops it.
  stage();
  v->vetlaHearObject = true;
  // The two checks bracket the limit at 59.9 s and 60.1 s. The small safeTimer afterwards shows
  // that the watchdog restarts once it has fired.
  seconds(59.9f);
  EXPECT_TRUE(v->vetlaHearObject);
  EXPECT_GT(v->safeTimer, 59.0f);
  seconds(0.2f);
  EXPECT_FALSE(v->vetlaHearObject);
  EXPECT_LT(v->safeTimer, 1.0f);

  // Aimed at the player (her body volume did that) she keeps him as her target.
  stage();
  GameObject* p = obj("Player");
  // Sixty units overhead he can be neither reached nor captured, so nothing but the watchdog can
  // act during the minute.
  p->transform().setPosition({0, 60, 0});
  v->target = p;
  seconds(60.1f);
  EXPECT_LT(v->safeTimer, 1.0f);
  EXPECT_EQ(v->target.get(), p);
}

TEST_F(EnemyTest, SightStartsAChaseAtHerChaseSpeed) {
  // The difficulty has to be stored before stage(), since the chase values are already expected
  // right after it.
  Settings::setInt(keys::DiffData, 2);
  stage();
  EXPECT_FLOAT_EQ(v->vetlasVarSpeed, 5.0f);
  EXPECT_FLOAT_EQ(v->vetlasAnimSpeed, 2.7f);
  // A noise is left pending on purpose: the sighting has to override it and clear the flag in the
  // same step.
  v->vetlaHearObject = true;
  v->seePlayer = true;
  steps(1);
  EXPECT_TRUE(v->vetlaIsFollow);
  EXPECT_TRUE(v->huntPlayer);
  EXPECT_FALSE(v->vetlaHearObject);
  EXPECT_EQ(v->target.get(), obj("Player"));
  EXPECT_FLOAT_EQ(agent->speed, 5.0f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 2.0f);
  EXPECT_FLOAT_EQ(anim->speed("Walk"), 2.7f);
}

TEST_F(EnemyTest, DifficultyOutsideTheTableKeepsTheDesignerChaseValues) {
  Settings::setInt(keys::DiffData, 7);
  // The scene supplies its own chase values, and difficulty 7 must leave both untouched, not fall
  // back to a row of the table.
  stage(R"(, "vetlasVarSpeed": 3.3, "vetlasAnimSpeed": 1.1)");
  EXPECT_FLOAT_EQ(v->vetlasVarSpeed, 3.3f);
  EXPECT_FLOAT_EQ(v->vetlasAnimSpeed, 1.1f);
}

TEST_F(EnemyTest, LostSightForJustUnderFiveSecondsKeepsTheChaseAndFiveStartsASearch) {
  stage("", "", {0, 0, 60});
  obj("Player")->transform().setPosition({0, 60, 60});  // off the mesh: she stays put
  v->seePlayer = true;
  steps(1);
  v->seePlayer = false;
  seconds(4.9f);
  EXPECT_TRUE(v->vetlaIsFollow);
  EXPECT_TRUE(v->seePlayerTimer);
  // One step of sight is enough to put the lost-sight timer back to exactly zero, so the next loss
  // gets the full five seconds and not the 0.1 s that were left.
  v->seePlayer = true;
  steps(1);
  EXPECT_TRUE(v->vetlaIsFollow);
  EXPECT_EQ(v->timerSee, 0.0f);
  EXPECT_FALSE(v->seePlayerTimer);

  v->seePlayer = false;
  // 4.98 s are 249 steps of 0.02 s, and the single step after it is the 250th, which pins the end
  // of the chase to one step.
  seconds(4.98f);
  EXPECT_TRUE(v->vetlaIsFollow);
  steps(1);  // 5.0 s
  EXPECT_FALSE(v->vetlaIsFollow);
  EXPECT_FALSE(v->huntPlayer);
  EXPECT_TRUE(v->startTimerSearch);
  EXPECT_TRUE(v->VetlaSearching);
  EXPECT_EQ(agent->speed, 0.0f);
  // The search on the spot lasts 8 s, then she patrols again and a trap follows.
  seconds(7.9f);
  EXPECT_TRUE(v->startTimerSearch);
  seconds(0.2f);
  EXPECT_FALSE(v->startTimerSearch);
  EXPECT_FLOAT_EQ(agent->speed, 1.2f);
}

TEST_F(EnemyTest, TeddyChasesWithoutTimeOutTurnsHerEyesRedAndGreySevenSecondsAfter) {
  stage();
  auto* eye = get<MeshRenderer>("Vetla/EyeColor");
  auto* fader = get<fadeUpDownTeddyMusic>("TeddyMusic");
  obj("Player")->transform().setPosition({0, 60, 60});
  v->playerHaveTeddy = true;
  // Twenty seconds is four times the lost-sight limit, so only the teddy can be keeping the chase
  // alive.
  seconds(20);
  EXPECT_TRUE(v->vetlaIsFollow) << "no sight needed while he carries it";
  EXPECT_EQ(eye->color, Color(0.612f, 0, 0, 1));
  EXPECT_TRUE(fader->startFade);

  // Two countdowns start here. Lost sight ends the chase after 5 s, while the red eyes and the
  // music hold on until 7 s, so at 6.9 s she still looks enraged although she may already be
  // searching.
  v->playerHaveTeddy = false;
  seconds(6.9f);
  EXPECT_EQ(eye->color, Color(0.612f, 0, 0, 1));
  EXPECT_TRUE(fader->startFade);
  seconds(0.2f);
  EXPECT_EQ(eye->color, Color(0.588f, 0.588f, 0.588f, 1));
  EXPECT_FALSE(fader->startFade);
  EXPECT_FALSE(v->vetlaIsFollow) << "5 s without sight and without the teddy ends the chase";
}

TEST_F(EnemyTest, StairsWidenHerReachAndTheFloorNarrowsItAgain) {
  // A stair collider right under her feet, above the floor.
  stage("", R"(, {"name": "StairColliderC", "position": [0, 0.05, 0],
      "components": [{"type": "BoxCollider", "size": [2, 0.1, 2]}]})");
  // The collider is 0.1 high and centred at 0.05, so its top lies 0.1 above the floor and a ray
  // going down from her meets it first.
  steps(1);
  EXPECT_TRUE(v->seeStairs);
  EXPECT_FLOAT_EQ(v->attackDistance, 4.5f);
  // Switching the collider off uncovers the floor. The reach must come back from 4.5 to 4.0 in the
  // very next step, otherwise she would keep the longer arm on flat ground.
  obj("StairColliderC")->setActive(false);
  steps(1);
  EXPECT_FALSE(v->seeStairs);
  EXPECT_FLOAT_EQ(v->attackDistance, 4.0f);
}

TEST_F(EnemyTest, CaptureRuleAndItsExclusions) {
  // The first three rows probe the reach: 3.9 is inside the normal 4.0, 4.1 is outside, and 4.3
  // counts only with the stairs reach of 4.5. The other rows stand at 2.0, well inside, so that
  // the one condition each sets is what prevents the capture.
  struct Case {
    const char* name;
    float dist;
    bool stairs;
    void (*set)(EnemyAIVetla&);
    bool caught;
  } cases[] = {
      {"in reach", 3.9f, false, [](EnemyAIVetla&) {}, true},
      {"out of reach", 4.1f, false, [](EnemyAIVetla&) {}, false},
      {"stairs reach", 4.3f, true, [](EnemyAIVetla&) {}, true},
      {"not seen", 2.0f, false, [](EnemyAIVetla& e) { e.seePlayer = false; }, false},
      {"crawl hole", 2.0f, false, [](EnemyAIVetla& e) { e.playerInHole = true; }, false},
      {"house coffin", 2.0f, false, [](EnemyAIVetla& e) { e.playerHidingInCoffin = true; }, false},
      {"backyard coffin", 2.0f, false, [](EnemyAIVetla& e) { e.playerHidingInCoffinBackyard = true; }, false},
      {"car", 2.0f, false, [](EnemyAIVetla& e) { e.playerHidingInCar = true; }, false},
      {"arrow", 2.0f, false, [](EnemyAIVetla& e) { e.hitByArrow = true; }, false},
      {"gun", 2.0f, false, [](EnemyAIVetla& e) { e.hitByGun = true; }, false},
      {"sauna", 2.0f, false, [](EnemyAIVetla& e) { e.bastuKilled = true; }, false},
      {"looking under a bed", 2.0f, false, [](EnemyAIVetla& e) { e.vetlaLookUnderBed = true; }, false},
  };
  for (const Case& c : cases) {
    stage("", c.stairs ? R"(, {"name": "StairColliderC", "position": [0, 0.05, 0],
        "components": [{"type": "BoxCollider", "size": [2, 0.1, 2]}]})"
                       : "");
    // Her eye is at 2.4, his at 1.5 above his feet: put his eye level with hers.
    obj("Player")->transform().setPosition({0, 0.9f, c.dist + 0.2f});
    // Sight is granted before the row's own change is applied, because the "not seen" row works by
    // taking it away again.
    v->seePlayer = true;
    c.set(*v);
    steps(1);
    EXPECT_EQ(v->playerGetCaught, c.caught) << c.name;
    EXPECT_EQ(v->attackingPlayer, c.caught) << c.name;
    if (c.caught) {
      EXPECT_FALSE(obj("CrouchGroup")->activeSelf()) << c.name << ": the short capture ran";
    }
  }
}

TEST_F(EnemyTest, UnderBedDoesNotBlockTheCaptureRuleButEndsTheShortCaptureAtOnce) {
  stage();
  obj("Player")->transform().setPosition({0, 0.9f, 2});
  v->seePlayer = true;
  // Unlike the coffin and the car, the bed flag leaves the capture rule active, so the capture
  // flag goes up. The crouch group staying on is what tells that the sequence stopped early.
  v->playerHidingUnderBed = true;
  v->hidingUnderBed1 = true;
  steps(1);
  EXPECT_TRUE(v->playerGetCaught);
  EXPECT_TRUE(obj("CrouchGroup")->activeSelf()) << "the sequence ends before touching the player";
}

TEST_F(EnemyTest, CaptureInProgressStopsHerOnADeadlyFall) {
  stage();
  // The capture is forced by hand, with sight and a noise pending as well. Either would normally
  // get her moving, so speed 0 and no chase prove that the step stops at the capture check.
  v->playerGetCaught = true;
  v->playerFallDeath = true;
  v->seePlayer = true;
  v->vetlaHearObject = true;
  steps(1);
  EXPECT_EQ(agent->speed, 0.0f);
  EXPECT_TRUE(anim->isPlaying("idle"));
  EXPECT_FALSE(v->vetlaIsFollow) << "nothing past the capture check runs";
}

// ---- doors ----

class EnemyDoorTest : public EnemyTest {
 protected:
  // A door slab 2 units in front of her, with the clips she may ask of it.
  void doorStage(const char* tag) {
    // The tag alone picks the door rule; slab and clips are the same for each kind. The slab spans
    // z 2.4 to 2.6 and reaches from the ground to height 3.
    stage("", std::string(R"(, {"name": "Door", "tag": ")") + tag + R"(", "position": [0, 1.5, 2.5],
      "components": [{"type": "BoxCollider", "size": [2, 3, 0.2]},
        {"type": "Animation", "clips": ["InnerdoorOpen length 1", "InnerdoorLocked length 0.5",
         "SmallDoorOpen length 1", "Garde1Open length 1"]}]})");
    // Each stage builds new objects, so a pointer kept from an earlier case would be stale and has
    // to be fetched again.
    door = get<Animation>("Door");
    v->target = unreachable();  // she stands; only the door rule moves her speed
    steps(1);
  }
  Animation* door = nullptr;
};

TEST_F(EnemyDoorTest, ClosedDoorsHoldHerTwoSecondsThenOpen) {
  struct Case {
    const char* tag;
    const char* clip;
  } cases[] = {{"innerdoorClosed", "InnerdoorOpen"}, {"smalldoorClosed", "SmallDoorOpen"}};
  for (const Case& c : cases) {
    doorStage(c.tag);
    EXPECT_TRUE(v->vetlaSeeDoor) << c.tag;
    EXPECT_EQ(agent->speed, 0.0f) << c.tag;
    // stepUntil counts only from its own call, so 0.04 s, two steps, is added for the time already
    // spent at the door. The tolerance of 0.011 s is just over half a step, so opening one whole
    // step early or late fails.
    float t = 0.04f + stepUntil([&] { return door->isPlaying(c.clip); }, 3);
    EXPECT_NEAR(t, 2.0f, 0.011f) << c.tag;
    EXPECT_FLOAT_EQ(agent->speed, 1.2f) << c.tag << ": she goes on at her patrol speed";
    EXPECT_LT(v->seeClosedDoorTimer, 0.01f) << c.tag;
  }
}

TEST_F(EnemyDoorTest, TheTeddyKeepsHerWalkingAtAClosedDoor) {
  doorStage("innerdoorClosed");
  v->playerHaveTeddy = true;
  // The step inside doorStage had already stopped her at the door, so she is given a speed again.
  // The check asks only for a speed other than 0, whatever chase speed the teddy gives her.
  agent->speed = 3;
  steps(1);
  EXPECT_TRUE(v->vetlaSeeDoor);
  EXPECT_NE(agent->speed, 0.0f);
}

TEST_F(EnemyDoorTest, LockedDoorRattlesOpensFromFourGivesUpAtTenAndIsIgnoredUntilLost) {
  doorStage("innerdoorLocked");
  EXPECT_TRUE(v->vetlaSeeLockedDoor);
  EXPECT_TRUE(door->isPlaying("InnerdoorLocked"));
  float t = 0.04f + stepUntil([&] { return door->isPlaying("InnerdoorOpen"); }, 6);
  EXPECT_NEAR(t, 4.0f, 0.011f);
  EXPECT_FLOAT_EQ(agent->speed, 1.2f);
  // t keeps adding up, so both limits are measured from the first contact: the door opens at 4 s,
  // and she gives up at 10 s, not 10 s after the opening.
  t += stepUntil([&] { return v->stopSeeLockedDoor; }, 8);
  EXPECT_NEAR(t, 10.0f, 0.011f);
  EXPECT_FALSE(v->vetlaSeeLockedDoor);
  EXPECT_EQ(v->target->name().rfind("Nav", 0), 0u) << "she walks to a new point";
  // Her new patrol point could turn her away from the door. Another unreachable target keeps her
  // in front of it, so the ray still hits and the ignoring is really tested.
  v->target = unreachable("Far2");
  steps(5);
  EXPECT_FALSE(v->vetlaSeeLockedDoor) << "ignored while the ray still hits it";
  EXPECT_TRUE(v->stopSeeLockedDoor);
  // Without its collider the door is lost to the ray, and that is what clears the ignore flag, so
  // a later meeting with a locked door starts afresh.
  obj("Door")->setActive(false);
  steps(1);
  EXPECT_FALSE(v->stopSeeLockedDoor);
}

// The rattle swings the leaf out of her ray for a moment; the moment keeps her count, so she
// still gets the door open at 4 s (starting again each time held her there for ever).
TEST_F(EnemyDoorTest, ALockedDoorOutOfHerRayForAMomentKeepsItsCount) {
  doorStage("innerdoorLocked");
  steps(50);  // 1 s into the rattle
  obj("Door")->setActive(false);
  steps(10);
  obj("Door")->setActive(true);
  steps(1);
  EXPECT_TRUE(v->vetlaSeeLockedDoor);
  float t = 0.04f + 1.22f + stepUntil([&] { return door->isPlaying("InnerdoorOpen"); }, 6);
  EXPECT_NEAR(t, 4.2f, 0.05f) << "4 s of rattling and the moment the door was out of sight";
}

// The sauna door, locked by the sauna's door timer, is hers to open only once nothing of the
// sauna holds her: not while she is barred in with the heat on or the 30-s hold running.
TEST_F(EnemyDoorTest, TheLockedSaunaDoorIsNotHersToOpenWhileTheSaunaHoldsHer) {
  struct Case {
    const char* what;
    bool saunaDoor, inside, barDown, heaterOn, holdRuns;
    bool opens;
  } cases[] = {
      {"the 30-s hold runs", true, true, true, false, true, false},
      {"barred in with the heat on", true, true, true, true, false, false},
      {"the hold is over", true, true, true, false, false, true},
      {"the bar is up", true, true, false, false, true, true},
      {"she is outside the sauna", true, false, true, false, true, true},
      {"another locked door", false, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    doorStage("innerdoorLocked");
    if (c.saunaDoor) v->bastuDoor = obj("Door");
    v->vetlaInBastu = c.inside;
    v->bastuBomNere = c.barDown;
    v->bastuswitchOn = c.heaterOn;
    v->StartbastuSafeTimer = c.holdRuns;
    v->bastuTimeOff = true;  // the sauna locked the door
    steps(1);
    EXPECT_TRUE(door->isPlaying("InnerdoorLocked")) << c.what << ": she rattles it all the same";
    stepUntil([&] { return door->isPlaying("InnerdoorOpen"); }, 6);
    EXPECT_EQ(door->isPlaying("InnerdoorOpen"), c.opens) << c.what;
    EXPECT_FLOAT_EQ(agent->speed, 1.2f) << c.what << ": from 4 s she goes on either way";
  }
}

TEST_F(EnemyDoorTest, SaunaDoorIsRetriedWhileTheRayHitsIt) {
  doorStage("bastudoorLocked");
  EXPECT_TRUE(v->vetlaSeeLockedDoor);
  EXPECT_EQ(agent->speed, 0.0f);
  // Her speed marks the four-second point here: she starts walking again, then drops the door at
  // ten seconds as with other locked doors.
  float t = 0.04f + stepUntil([&] { return agent->speed > 0; }, 6);
  EXPECT_NEAR(t, 4.0f, 0.011f);
  t += stepUntil([&] { return !v->vetlaSeeLockedDoor; }, 8);
  EXPECT_NEAR(t, 10.0f, 0.011f);
  // This is the difference from an ordinary locked door: no ignore flag is left behind, so the
  // next step with the ray on the door begins a new attempt.
  EXPECT_FALSE(v->stopSeeLockedDoor);
  v->target = unreachable("Far2");
  steps(1);
  EXPECT_TRUE(v->vetlaSeeLockedDoor) << "she tries it again";
}

TEST_F(EnemyDoorTest, WardrobeOpensOnlyForAChaseThatLostAHidingPlayer) {
  // All three conditions are needed together: a chase, no sight of him, and him hiding. Each of
  // the first three rows breaks one of them.
  struct Case {
    bool chasing, seeing, hiding;
    bool opens;
  } cases[] = {
      {false, false, true, false},
      {true, true, true, false},
      {true, false, false, false},
      {true, false, true, true},
  };
  for (const Case& c : cases) {
    doorStage("garde1Closed");
    obj("Player")->transform().setPosition({0, 60, 60});
    v->vetlaIsFollow = v->huntPlayer = c.chasing;
    // A chase needs him as its target. Without one she keeps the unreachable target from doorStage
    // and stays at the wardrobe.
    v->target = c.chasing ? obj("Player") : v->target.get();
    v->seePlayer = c.seeing;
    v->playerHiding = c.hiding;
    // Long enough to pass the two-second hold, yet short of the five seconds after which the chase
    // would end by itself.
    seconds(2.1f);
    // Holds in each row, so a wardrobe that stays shut was seen and left closed by the rule, not
    // missed by the ray.
    EXPECT_TRUE(v->vetlaSeeDoor);
    EXPECT_EQ(door->isPlaying("Garde1Open"), c.opens) << c.chasing << c.seeing << c.hiding;
  }
}

}  // namespace

namespace {

TEST_F(EnemyTest, TheGroundRayTellsHerFootstepsGravelFromFloor) {
  // A gravel patch under her feet over the floor; her footsteps on the animation holder.
  loadScene(vetla::test::vetlaStage("", R"(, {"name": "Gravel", "tag": "grus", "position": [0, 0.05, 0],
      "components": [{"type": "BoxCollider", "size": [2, 0.1, 2]}]})"));
  auto* feet = obj("Vetla/animationHolder")->addComponent<VetlaFootstep>();  // there before her start
  frames(1, 0.02f);
  v = get<EnemyAIVetla>("Vetla");
  steps(1);
  EXPECT_TRUE(feet->walkGrus);
  obj("Gravel")->setActive(false);
  steps(1);
  EXPECT_FALSE(feet->walkGrus) << "the floor below is tagged golv";
}

}  // namespace

namespace {

TEST_F(EnemyTest, TurningHerByRuleDoesNotStopHerWalking) {
  stage();
  // Walking to a point ahead while her close turning pulls her toward the player at her side.
  GameObject* p = v->nav3.get();
  // The point lies straight ahead and he stands off to the side, so walking and turning pull in
  // different directions.
  p->transform().setPosition({0, 0, 20});
  v->target = p;
  obj("Player")->transform().setPosition({8, 0, 4});
  v->playerNearVetla = true;
  v->VetlaGonnaSmack = true;  // keeps the near flag while she walks
  // At patrol speed 1.2 she can cover at most 3.6 units in 3 s. Asking for more than 2 leaves room
  // for speeding up and the sideways pull, but fails if turning stalls her.
  seconds(3);
  EXPECT_GT(agent->velocity().length(), 1.0f);
  EXPECT_GT(obj("Vetla")->transform().position().z, 2.0f);
}

}  // namespace
