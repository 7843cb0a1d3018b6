// Her sequences and the rules around them: hiding places, a noise to its trap, capture in both
// forms, knock-outs, and the sauna with its volumes.
#include "enemies/sauna_volumes.h"
#include "game/enemy_support.h"
#include "hiding/bedEyes.h"
#include "platform/physics.h"
#include "platform/settings.h"

using namespace vetla;
using vetla::test::EnemyTest;

namespace {

// Drives the enemy component EnemyAIVetla through its timed sequences on a small generated stage
// and checks the outcome. A case calls stage(), which loads the scene and fills v, agent and anim,
// then writes her public flags by hand or moves objects, and advances time in steps of 0.02 s.
// Results are read back from her flags, the agent's speed, the animation and the scene's objects.
// stage() has to come first, and calling it again reloads the scene and refills those pointers.
// The sauna cases add a door and keep her standing still, so that their timers alone decide.
const char* kHidingPoints = R"(,
  {"name": "bedtargetTemp2", "position": [0, 0, 3]},
  {"name": "coffintargetTemp4", "position": [0, 0, 3]},
  {"name": "cartargetTemp", "position": [0, 0, 3]},
  {"name": "PlayerCoffinPos", "position": [5, 0, 5]},
  {"name": "PlayerCarPos", "position": [-5, 0, 5]},
  {"name": "CoffinHead", "children": [{"name": "Lid"}]},
  {"name": "CarHead"})";
// Both strings begin with a comma because vetlaStage pastes them after an existing last entry:
// this one among the component's fields, the points at the end of the objects array. A value with
// a slash, such as CoffinHead/Lid, is a path to a child.
const char* kHidingFields = R"(, "bedtargetTemp2": "bedtargetTemp2", "coffintargetTemp4": "coffintargetTemp4",
  "cartargetTemp": "cartargetTemp", "PlayerCoffinPos": "PlayerCoffinPos", "PlayerCarPos": "PlayerCarPos",
  "coffinHead1": "CoffinHead", "coffinLock": "CoffinHead/Lid", "carHead": "CarHead")";

TEST_F(EnemyTest, SeenGettingUnderABedSheLooksAfterThreeSeconds) {
  stage(kHidingFields, kHidingPoints, {0, 0, 8});
  v->seePlayer = true;
  steps(1);  // the chase
  // The chase has to be running before he hides, and sight is raised again in the same step as the
  // hiding flags; that combination is what makes her pick the bed as target.
  v->playerHidingUnderBed = v->hidingUnderBed2 = true;
  v->seePlayer = true;  // she saw him get in
  steps(1);
  EXPECT_EQ(v->target.get(), obj("bedtargetTemp2"));
  EXPECT_FALSE(v->seePlayer) << "seeing him go under is the last she sees of him";
  // The count starts right after the step that saw him hide, so her walk to the bed at z 3 lies
  // inside the three seconds. The limit of 5 ends the loop if she never looks, and the check on t
  // then fails instead of hanging.
  float t = stepUntil([&] { return v->vetlaLookUnderBed; }, 5);
  EXPECT_NEAR(t, 3.0f, 0.05f);
  EXPECT_EQ(agent->speed, 0.0f);
  // hidingUnderBed2 selects the second camera. The stage gives BedCam2 a bedEyes2 component, which
  // is read here through the bedEyes type.
  EXPECT_TRUE(get<bedEyes>("BedCam2")->lookAtVetla);
  EXPECT_FALSE(obj("AllBedButtons")->activeSelf());
  EXPECT_FALSE(obj("OptionButton")->activeSelf());
  EXPECT_TRUE(anim->isPlaying("lookBed"));
  EXPECT_FALSE(v->playerGetCaught) << "the bed ends the day its own way";
}

TEST_F(EnemyTest, UnseenUnderABedHeIsSafe) {
  stage(kHidingFields, kHidingPoints, {0, 0, 3});
  // The same flags as in the case before but with no sighting. He lies right at the bed point, and
  // twelve seconds is four times the wait that a sighting would start.
  v->playerHidingUnderBed = v->hidingUnderBed2 = true;
  seconds(12);
  EXPECT_FALSE(v->vetlaLookUnderBed);
  EXPECT_FALSE(v->playerGetCaught);
  EXPECT_TRUE(obj("AllBedButtons")->activeSelf());
}

TEST_F(EnemyTest, LeavingTheBedBeforeTheCheckLeavesHerAtThePlace) {
  stage(kHidingFields, kHidingPoints, {0, 0, 8});
  v->seePlayer = true;
  steps(1);
  v->playerHidingUnderBed = v->hidingUnderBed2 = true;
  v->seePlayer = true;
  steps(1);
  seconds(1);
  v->playerHidingUnderBed = v->hidingUnderBed2 = false;
  // Together with the second before he left, this makes 3.5 s since the sighting, past the moment
  // at which she would have looked under the bed.
  seconds(2.5f);
  EXPECT_FALSE(v->vetlaLookUnderBed);
  EXPECT_TRUE(v->vetlaIsFollow) << "still chasing until the lost-sight rule";
  // Now 4.5 s have passed since he left the bed, so the chase has to turn into a search between
  // 2.5 and 4.5 s after that.
  seconds(2.0f);
  EXPECT_FALSE(v->vetlaIsFollow);
  EXPECT_TRUE(v->VetlaSearching);
}

TEST_F(EnemyTest, CoffinAndCarArePulledOpenAfterThreeSecondsInTheHitForm) {
  struct Case {
    const char* name;
    // A pointer to a bool member lets one loop raise either the coffin flag or the car flag
    // through v->*c.flag.
    bool EnemyAIVetla::*flag;
    const char* out;
    const char* head;
  } cases[] = {
      {"coffin", &EnemyAIVetla::playerHidingInCoffin, "PlayerCoffinPos", "CoffinHead"},
      {"car", &EnemyAIVetla::playerHidingInCar, "PlayerCarPos", "CarHead"},
  };
  for (const Case& c : cases) {
    // playerCaughtLastTime goes in through the stage's fields, so it is already set in her first
    // frame. Reloading for the second case clears the capture left by the first.
    stage(std::string(kHidingFields) + R"(, "playerCaughtLastTime": true)", kHidingPoints, {0, 0, 8});
    v->seePlayer = true;
    steps(1);
    v->*c.flag = true;
    v->seePlayer = true;
    steps(1);
    // Wrapping the literal in std::string compares the text; two char pointers would be compared
    // by address.
    EXPECT_EQ(v->target->name(), c.name == std::string("coffin") ? "coffintargetTemp4" : "cartargetTemp");
    v->seePlayer = false;
    float t = stepUntil([&] { return v->playerGetCaught; }, 5);
    EXPECT_NEAR(t, 3.0f, 0.05f) << c.name;
    // He was staged at z 8, so being at the out point, (5, 0, 5) for the coffin or (-5, 0, 5) for
    // the car, proves that the capture moved him.
    Vec3 at = obj("Player")->transform().position();
    EXPECT_NEAR(distance(at, obj(c.out)->transform().position()), 0.0f, 1e-3f) << c.name;
    EXPECT_FALSE(obj(c.head)->activeSelf()) << c.name;
    EXPECT_TRUE(anim->isPlaying("Hit")) << c.name;
    EXPECT_FALSE(obj("CrouchGroup")->activeSelf()) << c.name;
    if (c.name == std::string("coffin")) {
      // The lid is compared as a rotation and not by its Euler angles, because a turn of more than
      // 90 degrees about x can be written in several Euler forms. The lid's own rotation can be
      // read although its parent is hidden by now.
      Quat lid = obj("CoffinHead/Lid")->transform().localRotation();
      EXPECT_LT(angleBetween(lid, Quat::euler(-153.846f, 0, 0)), 0.01f);
    }
    seconds(1.0f);
    EXPECT_FALSE(v->VetlaGonnaSmack);
    EXPECT_EQ(agent->speed, 0.0f);
  }
}

TEST_F(EnemyTest, HiddenInACoffinUnseenIsSafe) {
  stage(kHidingFields, kHidingPoints, {0, 0, 3});
  v->playerHidingInCoffin = v->hidingInCoffin4 = true;
  // Longer than the three seconds after which a sighted player is pulled out, so a wait started by
  // mistake would show.
  seconds(5);
  EXPECT_FALSE(v->playerGetCaught);
}

TEST_F(EnemyTest, ShortCaptureFreesThePlayerFromCrouchAndStopsHer) {
  stage();
  // He stands 2.2 in front of her, inside the staged attackDistance of 4, so one step with both
  // flags raised is enough for the capture.
  obj("Player")->transform().setPosition({0, 0.9f, 2.2f});
  v->seePlayer = true;
  v->VetlaGonnaSmack = true;
  steps(1);
  ASSERT_TRUE(v->playerGetCaught);
  EXPECT_FALSE(obj("CrouchGroup")->activeSelf());
  EXPECT_FALSE(v->VetlaGonnaSmack);
  EXPECT_EQ(agent->speed, 0.0f);
  // Nothing moves her on while the day end has not reset her.
  seconds(3);
  EXPECT_TRUE(v->playerGetCaught);
  EXPECT_EQ(agent->speed, 0.0f);
}

TEST_F(EnemyTest, ANoiseSendsHerRunningSheSearchesEightSecondsAndLaysATrap) {
  // The prefab file is written before the stage whose bearTrap field names it.
  writePrefab("bearTrap", R"({"name": "bearTrap"})");
  stage(R"(, "bearTrap": "bearTrap")");
  GameObject* marker = createObject("TempNavObjects(Clone)");
  marker->transform().setPosition({6, 0, 0});
  v->vetlaHearObject = true;
  steps(2);
  EXPECT_EQ(v->target.get(), marker);
  EXPECT_FLOAT_EQ(agent->speed, v->vetlasVarSpeed);
  EXPECT_FLOAT_EQ(anim->speed("Walk"), v->vetlasAnimSpeed);
  float t = stepUntil([&] { return v->VetlaSearching; }, 5);
  EXPECT_LT(t, 2.0f);
  EXPECT_TRUE(v->startTimerSearch);
  // The search is timed from her arrival, not from the noise: the steps of the run were used up by
  // the wait above.
  t = stepUntil([&] { return !v->startTimerSearch; }, 10);
  EXPECT_NEAR(t, 8.0f, 0.05f);
  EXPECT_FALSE(v->vetlaHearObject);
  // rfind with position 0 can match only at the start of the name, so this is a prefix test that
  // Nav1 to Nav16 pass.
  EXPECT_EQ(v->target->name().rfind("Nav", 0), 0u);
  // The trap runs on a schedule counted from the end of the search: at 10.5 s she is stopped and
  // laying it, at 11.5 s it exists, and at 12.5 s she is moving again at the staged walking speed
  // of 1.2.
  seconds(10.5f);
  EXPECT_TRUE(v->droppingBeartrap);
  EXPECT_EQ(agent->speed, 0.0f);
  seconds(1.0f);
  GameObject* trap = find("bearTrap(Clone)");
  ASSERT_NE(trap, nullptr);
  seconds(1.0f);
  EXPECT_FALSE(v->droppingBeartrap);
  EXPECT_FLOAT_EQ(agent->speed, 1.2f);
}

TEST_F(EnemyTest, ANewNoiseDuringASearchRestartsTheInvestigation) {
  stage();
  GameObject* marker = createObject("TempNavObjects(Clone)");
  marker->transform().setPosition({2, 0, 0});
  v->vetlaHearObject = true;
  stepUntil([&] { return v->VetlaSearching; }, 3);
  // Half of the eight-second search is used up, so a timer that was carried on instead of
  // restarted would be seen at the end.
  seconds(4);
  // The noise source's part of the protocol: the old marker renamed, a fresh one elsewhere,
  // the search cleared.
  marker->setName("TempNavObjects(Clone)Old");
  destroy(marker, 0.5f);
  GameObject* fresh = createObject("TempNavObjects(Clone)");
  fresh->transform().setPosition({-10, 0, 10});
  v->startTimerSearch = v->VetlaSearching = false;
  v->timerSearch = 0;
  v->vetlaHearObject = true;
  steps(1);
  EXPECT_EQ(v->target.get(), fresh);
  EXPECT_FLOAT_EQ(agent->speed, v->vetlasVarSpeed);
  // She runs there and searches again from 0 once the wait begun at the old marker is over.
  stepUntil([&] { return v->VetlaSearching; }, 15);
  // stepUntil also returns when its limit is reached, so the flag is checked again here.
  EXPECT_TRUE(v->VetlaSearching);
  EXPECT_LT(distance(obj("Vetla")->transform().position(), fresh->transform().position()), 4.0f);
  // At most two steps of 0.02 s fit under 0.05, which shows that the count began at 0 and not at
  // the four seconds of the first search.
  EXPECT_LT(v->timerSearch, 0.05f);
}

TEST_F(EnemyTest, AMarkerThatVanishesSendsHerToNav1WithoutAFalseArrival) {
  stage();
  GameObject* marker = createObject("TempNavObjects(Clone)");
  marker->transform().setPosition({1, 0, 1});
  v->vetlaHearObject = true;
  steps(1);
  ASSERT_EQ(v->target.get(), marker);
  // Puts her in the state of being on the way to a point, where a short distance would count as an
  // arrival.
  v->waypointStart = true;
  v->waypointStop = false;
  destroy(marker);
  steps(1);
  EXPECT_EQ(v->target.get(), obj("NavPoints/Nav1"));
  // The marker lay about 1.4 from her, while Nav1 is at (-13, 0, -20), about 24 away. A distance
  // kept from the marker must not be taken for an arrival at Nav1.
  EXPECT_FALSE(v->waypointStop) << "Nav1 is far away";
}

TEST_F(EnemyTest, AChaseDuringTheTrapWaitCancelsTheTrap) {
  writePrefab("bearTrap", R"({"name": "bearTrap"})");
  stage(R"(, "bearTrap": "bearTrap")");
  // Starting the sequence directly skips the noise and the search that lead to it in the earlier
  // trap case.
  v->startSequence(v->dropBearTrap());
  seconds(5);
  v->seePlayer = true;
  steps(1);
  v->seePlayer = false;
  // One step of sight is enough to cancel, even though it is gone at once. The total is about 12 s
  // from the start, later than the 11.5 s at which the noise case finds its trap.
  seconds(7);
  EXPECT_EQ(find("bearTrap(Clone)"), nullptr);
  EXPECT_FALSE(v->droppingBeartrap);
}

TEST_F(EnemyTest, AnArrowKnocksHerOutAndHerLimpBodyReplacesHer) {
  // Stored before the stage loads, so that the value is there from her first frame on.
  Settings::setInt(keys::DiffData, 1);
  writePrefab("vetlaRagdoll", R"({"name": "vetlaRagdoll"})");
  stage(R"(, "vetlaRagdoll": "vetlaRagdoll")");
  v->hitByArrow = true;
  steps(1);
  EXPECT_TRUE(v->ragdollSpawn);
  EXPECT_EQ(agent->speed, 0.0f);
  EXPECT_EQ(obj("Vetla")->tag(), "Untagged");
  EXPECT_TRUE(anim->isPlaying("arrowHit"));
  EXPECT_FLOAT_EQ(anim->speed("arrowHit"), 0.8f);
  // Defeated: no sight, no capture, no patrol.
  obj("Player")->transform().setPosition({0, 0.9f, 2});
  v->seePlayer = true;
  seconds(2.9f);
  EXPECT_FALSE(v->vetlaIsFollow);
  EXPECT_FALSE(v->playerGetCaught);
  EXPECT_EQ(find("vetlaRagdoll(Clone)"), nullptr);
  // With the first step counted, the body appears between 2.92 and 3.12 s after the hit. The
  // three-second clip at speed 0.8 would last 3.75 s, so the swap does not wait for the clip to
  // end.
  seconds(0.2f);
  EXPECT_NE(find("vetlaRagdoll(Clone)"), nullptr);
  EXPECT_FALSE(obj("Vetla/animationHolder")->activeSelf());
}

TEST_F(EnemyTest, AGunHitSwapsHerForTheThrownBodyAtOnce) {
  writePrefab("vetlaForceRagdoll", R"({"name": "vetlaForceRagdoll"})");
  stage(R"(, "vetlaForceRagdoll": "vetlaForceRagdoll")");
  v->hitByGun = true;
  steps(1);
  // One step is enough here, whereas the arrow leaves her on stage for about three seconds first.
  EXPECT_NE(find("vetlaForceRagdoll(Clone)"), nullptr);
  EXPECT_FALSE(obj("Vetla/animationHolder")->activeSelf());
  EXPECT_EQ(agent->speed, 0.0f);
  // Choosing a new patrol point must still leave a target set after the knock-out, since the next
  // line reads its name.
  v->newNav();
  EXPECT_FALSE(v->target->name().empty());
}

// ---- the sauna ----

class EnemySaunaTest : public EnemyTest {
 protected:
  // Stages the door with its carving obstacle and marks her as inside by hand, because this stage
  // has no sauna volume to do it. The target is replaced after staging: unreachable() also drops
  // the path she got in her first frame, so she stays put while the timers run.
  void sauna() {
    stage(R"(, "bastuDoor": "BastuDoor", "bastuDoorCarv": "BastuDoor/Carv")", R"(,
      {"name": "BastuDoor", "tag": "innerdoorClosed", "components": [
        {"type": "Animation", "clips": ["InnerdoorOpen length 1"]}],
       "children": [{"name": "Carv", "components": [{"type": "NavMeshObstacle", "carving": true}]}]})");
    v->target = unreachable();
    v->vetlaInBastu = true;
    door = obj("BastuDoor");
  }
  // Null until sauna() has run.
  GameObject* door = nullptr;
};

TEST_F(EnemySaunaTest, HeaterOnAndBarDownKillsHerWhenTheHeatRunsOut) {
  sauna();
  v->bastuswitchOn = v->bastuBomNere = true;
  // Equal to the full door timer of 20, so both timers run out in the same step and the case sees
  // the kill and the locked door together.
  v->bastuTimer = 20;
  float t = stepUntil([&] { return v->bastuKilled; }, 25);
  EXPECT_NEAR(t, 20.0f, 0.03f);
  EXPECT_FALSE(v->vetlaInBastu);
  EXPECT_TRUE(v->defeated());
  EXPECT_EQ(door->tag(), "innerdoorLocked") << "the door timer ran out in the same step";
  EXPECT_FALSE(get<NavMeshObstacle>("BastuDoor/Carv")->carving);
  seconds(3.1f);
  EXPECT_FALSE(obj("Vetla/animationHolder")->activeSelf()) << "the knock-out sequence ran";
}

TEST_F(EnemySaunaTest, HeaterOffWithTheBarDownLocksTheDoorAndOpensItThirtySecondsLater) {
  sauna();
  v->bastuBomNere = true;
  // With the heater off the heat does not run down, so the bar alone uses up the 20 s of the door
  // timer and she survives.
  float t = stepUntil([&] { return v->bastuTimeOff; }, 25);
  EXPECT_NEAR(t, 20.0f, 0.03f);
  EXPECT_EQ(door->tag(), "innerdoorLocked");
  EXPECT_TRUE(v->StartbastuSafeTimer);
  EXPECT_FALSE(v->bastuKilled);
  auto* a = get<Animation>("BastuDoor");
  // The opening is recognised by its clip, which lasts one second. Polling after every step cannot
  // miss it, and the count starts at the locking, so the door opens about 50 s after the start.
  t = stepUntil([&] { return a->isPlaying("InnerdoorOpen"); }, 35);
  EXPECT_NEAR(t, 30.0f, 0.03f);
  EXPECT_FALSE(v->StartbastuSafeTimer);
}

TEST_F(EnemySaunaTest, NeitherHeaterNorBarKeepsTheDoorTimerFull) {
  sauna();
  v->bastuDoorTimer = 3;
  steps(1);
  EXPECT_FLOAT_EQ(v->bastuDoorTimer, 20.0f);
  // Heater on with the bar up does nothing either.
  v->bastuswitchOn = true;
  // Longer than a full door timer of 20 s, so a timer that ran with the bar up would have shown
  // its effect.
  seconds(25);
  EXPECT_FALSE(v->bastuKilled);
  EXPECT_FALSE(v->bastuTimeOff);
}

TEST_F(EnemySaunaTest, TheSaunaVolumeTracksHerAndHidesThePlayer) {
  sauna();
  GameObject* room = createObject("Bastu");
  auto* trigger = room->addComponent<BastuTrigger>();
  trigger->vetla = obj("Vetla");
  GameObject* hit = createObject("VetlaHitBody");
  hit->setTag("vetla");
  auto* herBox = hit->addComponent<BoxCollider>();
  GameObject* body = createObject("PlayerBody");
  body->setTag("Player");
  auto* hisBox = body->addComponent<BoxCollider>();

  // The volume's callbacks are called directly with a collider, so no physics contact is needed
  // and the tag on the collider's object decides whose visit it is.
  trigger->onTriggerEnter(*hisBox);
  EXPECT_TRUE(v->playerHiding);
  trigger->onTriggerExit(*hisBox);
  EXPECT_FALSE(v->playerHiding);

  struct Case {
    bool bar;
    bool staysInside;
  } cases[] = {{false, false}, {true, true}};
  // Leaving with the bar up clears her presence, while with the bar down she still counts as
  // inside. Both timers are refilled either way, which the low values 3 and 4 make visible.
  for (const Case& c : cases) {
    v->vetlaInBastu = false;
    trigger->onTriggerEnter(*herBox);
    EXPECT_TRUE(v->vetlaInBastu);
    v->bastuBomNere = c.bar;
    v->bastuTimer = 3;
    v->bastuDoorTimer = 4;
    trigger->onTriggerExit(*herBox);
    EXPECT_EQ(v->vetlaInBastu, c.staysInside);
    EXPECT_FLOAT_EQ(v->bastuTimer, 15.0f);
    EXPECT_FLOAT_EQ(v->bastuDoorTimer, 20.0f);
  }
}

TEST_F(EnemyTest, SteamVolumesShowAndHideTheSteam) {
  stage();
  GameObject* steam = createObject("Steam");
  GameObject* on = createObject("On");
  GameObject* off = createObject("Off");
  on->addComponent<TriggerBastuOn>()->bastuSteam = steam;
  off->addComponent<TriggerBastuOff>()->bastuSteam = steam;
  GameObject* body = createObject("PlayerBody");
  body->setTag("Player");
  auto* box = body->addComponent<BoxCollider>();
  GameObject* other = createObject("Vase");
  auto* vase = other->addComponent<BoxCollider>();
  steam->setActive(false);
  // The untagged vase goes first, while the steam is hidden, so a volume that reacts to just
  // anything would be caught here.
  on->getComponent<TriggerBastuOn>()->onTriggerEnter(*vase);
  EXPECT_FALSE(steam->activeSelf());
  on->getComponent<TriggerBastuOn>()->onTriggerEnter(*box);
  EXPECT_TRUE(steam->activeSelf());
  off->getComponent<TriggerBastuOff>()->onTriggerEnter(*box);
  EXPECT_FALSE(steam->activeSelf());
}

}  // namespace

namespace {

// ---- her body volume and the close-range release ----

TEST_F(EnemyTest, HerBodyVolumeTakesThePlayerAsTargetUnlessHeHidesOrSheIsDown) {
  struct Case {
    const char* name;
    const char* tag;
    bool hiding, defeated;
    bool takes;
  } cases[] = {
      {"player", "Player", false, false, true},
      {"hiding player", "Player", true, false, false},
      {"knocked out", "Player", false, true, false},
      {"something else", "Untagged", false, false, false},
  };
  for (const Case& c : cases) {
    // A fresh stage per case keeps the flags raised by one row from leaking into the next.
    stage();
    GameObject* body = createObject("Body");
    body->setTag(c.tag);
    auto* box = body->addComponent<BoxCollider>();
    v->target = unreachable();
    v->playerHiding = c.hiding;
    // hitByGun is enough to make her count as defeated. No step runs afterwards, so the knock-out
    // itself never starts.
    v->hitByGun = c.defeated;
    v->onTriggerStay(*box);
    EXPECT_EQ(v->playerNearVetla, c.takes) << c.name;
    EXPECT_EQ(v->VetlaGonnaSmack, c.takes) << c.name;
    EXPECT_EQ(v->target.get() == obj("Player"), c.takes) << c.name;
    v->VetlaGonnaSmack = true;
    v->onTriggerExit(*box);
    // Leaving clears the flag for anything tagged Player, even when he was hiding or she was down
    // and he was never taken. The untagged body leaves it raised, so just the last row expects
    // true.
    EXPECT_EQ(v->VetlaGonnaSmack, !c.takes && c.tag != std::string("Player")) << c.name;
  }
}

// Beyond 6 during a chase he is released although he is her target, as the first row shows at 8.
// Outside a chase, having him as target or VetlaGonnaSmack keeps him near at the same distance. At
// 5 he is kept in both states.
TEST_F(EnemyTest, PlayerNearIsReleasedBeyondSixUnlessSheStillMeansHim) {
  struct Case {
    const char* name;
    float dist;
    bool chasing, targetPlayer, smack;
    bool stillNear;
  } cases[] = {
      {"chase, far", 8, true, true, false, false},
      {"chase, between 4 and 6", 5, true, true, false, true},
      {"patrol, far", 8, false, false, false, false},
      {"patrol, far, aimed at him", 8, false, true, false, true},
      {"patrol, far, still in her volume", 8, false, false, true, true},
      {"patrol, near", 5, false, false, false, true},
  };
  for (const Case& c : cases) {
    stage();
    obj("Player")->transform().setPosition({0, 60, 0});
    // The distance is written into her field and VetlaDecisions is called without a step, so the
    // table's value decides and not the real positions.
    v->distance = c.dist;
    v->vetlaIsFollow = c.chasing;
    v->target = c.targetPlayer ? obj("Player") : v->nav1.get();
    v->VetlaGonnaSmack = c.smack;
    v->playerNearVetla = true;
    v->VetlaDecisions();
    EXPECT_EQ(v->playerNearVetla, c.stillNear) << c.name;
  }
}

TEST_F(EnemyTest, CloseTurningTurnsHerTowardThePlayerAtHerTurningRate) {
  stage();
  v->speed = 1.0f;
  agent->updateRotation = false;                          // only her rule turns her here
  obj("Player")->transform().setPosition({5, -1.5f, 0});  // eye level with her origin, to her right
  v->target = unreachable();
  v->playerNearVetla = true;
  // She starts facing +z and the turn toward +x raises the yaw, so a plain subtraction works
  // without handling the wrap at 360.
  float yaw0 = obj("Vetla")->transform().eulerAngles().y;
  steps(1);
  // One step at 1 rad/s turns her 0.02 rad (about 1.15 degrees) toward +x.
  float yaw = obj("Vetla")->transform().eulerAngles().y;
  // The staged speed of 2.0 would give about 2.29 degrees, far outside the tolerance, so this also
  // proves that her speed field is the rate in radians per second.
  EXPECT_NEAR(yaw - yaw0, 0.02f * kRad2Deg, 0.05f);
  v->playerHiding = true;
  steps(1);
  EXPECT_NEAR(obj("Vetla")->transform().eulerAngles().y, yaw, 1e-3f) << "not while he hides";
}

}  // namespace
