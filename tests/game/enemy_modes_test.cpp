// Her one mode through a day of hers, driven only by the calls the others make, and the capture
// she announces to the day cycle.
#include <ostream>

#include "daycycle/playerCaught.h"
#include "daycycle/playerCaughtUnderBed.h"
#include "game/enemy_support.h"

namespace vetla {
// Failures name her mode in her log's words.
inline void PrintTo(VetlaMode m, std::ostream* os) { *os << modeName(m); }
}  // namespace vetla

using namespace vetla;
using vetla::test::EnemyTest;

namespace {

// A playerCaught whose takenByVetla only counts its calls, so a test can tell how often a grab was
// announced and that one announcement was not repeated.
class modesProbeCaught : public playerCaught {
 public:
  int taken = 0;
  void takenByVetla() override { ++taken; }
  static void reflect(Fields<modesProbeCaught>&) {}
};
VETLA_REGISTER(modesProbeCaught);

// The under-bed counterpart of the probe above. Its EndDayUnderBed counts a start and finishes at
// once, so nothing of a day end plays out during a test; the co_return is what makes the body a
// coroutine.
class modesProbeUnderBed : public playerCaughtUnderBed {
 public:
  int started = 0;
  Sequence EndDayUnderBed() override {
    ++started;
    co_return;
  }
  static void reflect(Fields<modesProbeUnderBed>&) {}
};
VETLA_REGISTER(modesProbeUnderBed);

// Scene objects as a JSON fragment. It begins with a comma because it is appended to a list that
// already has entries, and its names must match the ones kPlaceFields refers to.
const char* kPlaces = R"(,
  {"name": "bedtargetTemp2", "position": [0, 0, 3]},
  {"name": "coffintargetTemp4", "position": [0, 0, 3]},
  {"name": "PlayerCoffinPos", "position": [5, 0, 5]})";
const char* kPlaceFields = R"(, "bedtargetTemp2": "bedtargetTemp2", "coffintargetTemp4": "coffintargetTemp4",
  "PlayerCoffinPos": "PlayerCoffinPos", "playerCaughtLastTime": true)";

class EnemyModeTest : public EnemyTest {
 protected:
  // Builds the stage first, because the probes are attached to objects that exist only once it is
  // loaded. Each call attaches new probes and replaces both pointers, so the counts start from 0
  // again for every stage.
  void stageWithProbes(const std::string& fields = "", const std::string& extra = "",
                       Vec3 playerAt = {0, 0, 30}) {
    stage(fields, extra, playerAt);
    caught = obj("Player")->addComponent<modesProbeCaught>();
    under = obj("GameController")->addComponent<modesProbeUnderBed>();
  }
  // Steps until her mode is `m` (at most `limit` seconds); returns the seconds it took.
  float until(VetlaMode m, float limit) {
    return stepUntil([&] { return v->mode() == m; }, limit);
  }
  modesProbeCaught* caught = nullptr;
  modesProbeUnderBed* under = nullptr;
};

TEST_F(EnemyModeTest, ANoiseTakesHerThroughInvestigatingSearchingAndTheTrapBackToHerRounds) {
  // The prefab is written before the stage is built, since the stage's bearTrap field names it.
  // The clone looked for at the end of the test is made from it.
  writePrefab("bearTrap", R"({"name": "bearTrap"})");
  stageWithProbes(R"(, "bearTrap": "bearTrap")");
  EXPECT_EQ(v->mode(), VetlaMode::Patrol);
  // The marker has to exist before she handles the noise: a noise without one sends her to Nav1
  // instead.
  GameObject* marker = createObject("TempNavObjects(Clone)");
  marker->transform().setPosition({6, 0, 0});
  v->heardNoise(true);
  steps(1);
  EXPECT_EQ(v->mode(), VetlaMode::Investigating);
  EXPECT_EQ(v->target.get(), marker);
  // The marker is 6 units away and arrival counts below 4, so she has only about 2 units to walk.
  EXPECT_LT(until(VetlaMode::Searching, 5), 2.0f);
  EXPECT_NEAR(stepUntil([&] { return v->mode() != VetlaMode::Searching; }, 10), 8.0f, 0.05f);
  EXPECT_EQ(v->target->name().rfind("Nav", 0), 0u) << "back on her rounds";
  // The times add up from her arrival at the marker: 8 s of searching, 10 s back on patrol, then 2
  // s laying the trap, about 20 s in all.
  EXPECT_NEAR(until(VetlaMode::LayingTrap, 12), 10.0f, 0.05f);
  EXPECT_NEAR(stepUntil([&] { return v->mode() != VetlaMode::LayingTrap; }, 3), 2.0f, 0.05f);
  EXPECT_NE(find("bearTrap(Clone)"), nullptr);
  // Her log tells the same story in her words.
  EXPECT_TRUE(logged("Vetla: investigating (target TempNavObjects(Clone))"));
  EXPECT_TRUE(logged("Vetla: searching"));
  EXPECT_TRUE(logged("Vetla: laying a trap"));
  EXPECT_EQ(v->lastCapture(), Capture::None);
}

TEST_F(EnemyModeTest, SeenAndThenLostSheChasesLosesSightAndSearchesAfterFiveSeconds) {
  stageWithProbes("", "", {0, 0, 30});
  v->sees(true);
  steps(1);
  EXPECT_EQ(v->mode(), VetlaMode::Chasing);
  v->sees(false);
  steps(1);
  EXPECT_EQ(v->mode(), VetlaMode::LostSight);
  // The step that brought her to LostSight already used 0.02 s of the five seconds, which leaves
  // 4.98.
  EXPECT_NEAR(until(VetlaMode::Searching, 6), 4.98f, 0.05f);
}

TEST_F(EnemyModeTest, EachHidingPlaceSetsItsKindAndItsOwnPlaceAndNothingElse) {
  using P = VetlaPerception;
  // Pairs a hiding place with the two flags it must set. The kind is shared, the place is not:
  // Bed2 sets playerHidingUnderBed and hidingUnderBed2, and the other eight flags must stay false.
  struct Case {
    HidingPlace where;
    bool P::*kind;
    bool P::*place;
  } cases[] = {
      {HidingPlace::Bed1, &P::playerHidingUnderBed, &P::hidingUnderBed1},
      {HidingPlace::Bed2, &P::playerHidingUnderBed, &P::hidingUnderBed2},
      {HidingPlace::Bed3, &P::playerHidingUnderBed, &P::hidingUnderBed3},
      {HidingPlace::Coffin, &P::playerHidingInCoffin, &P::hidingInCoffin4},
      {HidingPlace::CoffinBackyard, &P::playerHidingInCoffinBackyard, &P::hidingInCoffinBY},
      {HidingPlace::Car, &P::playerHidingInCar, &P::hidingInCar},
  };
  // Every flag used in the cases has to be listed here too, because the loops below check only
  // these. A new hiding place needs its flags in both tables.
  bool P::*all[] = {&P::playerHidingUnderBed, &P::playerHidingInCoffin, &P::playerHidingInCoffinBackyard,
                    &P::playerHidingInCar,    &P::hidingUnderBed1,      &P::hidingUnderBed2,
                    &P::hidingUnderBed3,      &P::hidingInCoffin4,      &P::hidingInCoffinBY,
                    &P::hidingInCar};
  stage();
  for (const Case& c : cases) {
    const int i = static_cast<int>(c.where);
    v->playerNearVetla = true;
    v->playerHid(c.where);
    for (bool P::*f : all) EXPECT_EQ(v->*f, f == c.kind || f == c.place) << i;
    EXPECT_FALSE(v->playerNearVetla) << "she stops turning toward a player who is gone " << i;
    v->playerLeft(c.where);
    for (bool P::*f : all) EXPECT_FALSE(v->*f) << i;
    // He hides a second time so that playerOutOfHidingPlaces has set flags to clear. The stage is
    // shared by all cases, so each must end with every flag false or the next one fails.
    v->playerHid(c.where);
    v->playerOutOfHidingPlaces();
    for (bool P::*f : all) EXPECT_FALSE(v->*f) << i;
  }
}

TEST_F(EnemyModeTest, SeenUnderABedSheChecksThenLooksAndAnnouncesTheUnderBedEnd) {
  stageWithProbes(kPlaceFields, kPlaces, {0, 0, 8});
  v->sees(true);
  steps(1);
  v->playerHid(HidingPlace::Bed2);
  v->sees(true);  // she saw him get in
  steps(1);
  EXPECT_LT(until(VetlaMode::CheckingHidingPlace, 3), 2.0f);
  EXPECT_NEAR(until(VetlaMode::LookingUnderBed, 4), 3.0f, 0.1f);
  EXPECT_EQ(v->lastCapture(), Capture::FoundUnderBed);
  EXPECT_EQ(under->started, 1);
  EXPECT_EQ(caught->taken, 0) << "the bed ends the day its own way";
  // Three more seconds show that the under-bed end is started once and not again while she goes on
  // looking.
  seconds(3);
  EXPECT_EQ(under->started, 1);
}

TEST_F(EnemyModeTest, PulledFromACoffinOrCaughtInTheOpenTheGrabIsAnnouncedOnce) {
  // The coffin: a check of 3 s, then the pull-out.
  stageWithProbes(kPlaceFields, kPlaces, {0, 0, 8});
  v->sees(true);
  steps(1);
  v->playerHid(HidingPlace::Coffin);
  v->sees(true);
  steps(1);
  // Sight is dropped only after a step in which he was both hidden and seen, so she has already
  // taken in where he went.
  v->sees(false);
  EXPECT_LT(until(VetlaMode::CheckingHidingPlace, 3), 2.0f);
  EXPECT_NEAR(until(VetlaMode::Capturing, 4), 3.0f, 0.1f);
  EXPECT_EQ(v->lastCapture(), Capture::Grabbed);
  seconds(4);
  EXPECT_EQ(caught->taken, 1);
  EXPECT_EQ(v->mode(), VetlaMode::Capturing) << "she holds him until the day end";

  // In the open, in her face (the short form).
  stageWithProbes();
  // His eye is 1.5 above his feet, so 0.9 puts it at 2.4, level with hers. At 2.2 units he is well
  // inside her reach of 4, and a single step is enough for the grab.
  obj("Player")->transform().setPosition({0, 0.9f, 2.2f});
  v->sees(true);
  steps(1);
  EXPECT_EQ(v->mode(), VetlaMode::Capturing);
  EXPECT_EQ(v->lastCapture(), Capture::Grabbed);
  seconds(3);
  EXPECT_EQ(caught->taken, 1);
  EXPECT_EQ(under->started, 0);
}

TEST_F(EnemyModeTest, ADeadlyFallStopsHerWithoutACaptureOfHers) {
  stageWithProbes();
  // She walks for a second first, so that the speed of 0 after the fall is a real stop and not how
  // she began.
  seconds(1);
  ASSERT_GT(agent->speed, 0.0f);
  v->playerFellToDeath();
  steps(1);
  EXPECT_EQ(v->mode(), VetlaMode::Capturing);
  EXPECT_EQ(agent->speed, 0.0f);
  // A deadly fall shares the Capturing mode with a grab; lastCapture staying None and the uncalled
  // probe are what tell the two apart.
  EXPECT_EQ(v->lastCapture(), Capture::None);
  EXPECT_EQ(caught->taken, 0);
}

TEST_F(EnemyModeTest, TheDayEndsSendHerToAFreshPatrolAndTheMorningForgetsTheCapture) {
  struct Case {
    const char* name;
    void (EnemyAIVetla::*end)();
    bool freesTheCell;  // only the day end of a capture or a fall lets him out of the cell
  } cases[] = {{"day end", &EnemyAIVetla::dayEnded, true},
               {"under-bed day end", &EnemyAIVetla::dayEndedUnderBed, false}};
  for (const Case& c : cases) {
    stageWithProbes();
    obj("Player")->transform().setPosition({0, 0.9f, 2.2f});
    v->sees(true);
    steps(1);
    ASSERT_EQ(v->mode(), VetlaMode::Capturing) << c.name;
    // What the day may have left besides.
    v->playerInCage(true);
    v->reachedCageDoor(true);
    v->playerInCrawlHole(true);
    (v->*c.end)();
    // No step runs between the day end and these checks, so the call itself must have set her
    // mode, target and speed.
    EXPECT_EQ(v->mode(), VetlaMode::Patrol) << c.name;
    EXPECT_EQ(v->target->name().rfind("Nav", 0), 0u) << c.name;
    EXPECT_FLOAT_EQ(agent->speed, 1.2f) << c.name;
    EXPECT_FALSE(v->playerInHole) << c.name;
    EXPECT_EQ(v->playerInPrison, !c.freesTheCell) << c.name;
    EXPECT_EQ(v->prisondoorClosed, !c.freesTheCell) << c.name;
    EXPECT_EQ(v->lastCapture(), Capture::Grabbed) << c.name << ": told until the morning";
    v->dayStarted();
    EXPECT_EQ(v->lastCapture(), Capture::None) << c.name;
    // The under-bed end leaves him in the cell with its door closed, so only the case that cleared
    // those flags is checked after a further step.
    if (c.freesTheCell) {
      steps(1);
      EXPECT_EQ(v->mode(), VetlaMode::Patrol) << c.name;
    }
  }
}

TEST_F(EnemyModeTest, KnockedOutByEitherWeaponSheIsDefeatedUntilHerRestart) {
  struct Case {
    const char* name;
    void (EnemyAIVetla::*shot)();
  } cases[] = {{"arrow", &EnemyAIVetla::shotByArrow}, {"gun", &EnemyAIVetla::shotByGun}};
  for (const Case& c : cases) {
    stageWithProbes();
    seconds(1);
    (v->*c.shot)();
    steps(1);
    EXPECT_EQ(v->mode(), VetlaMode::Defeated) << c.name;
    EXPECT_EQ(agent->speed, 0.0f) << c.name;
    v->sees(true);  // nothing moves her while she is down
    seconds(4);
    EXPECT_EQ(v->mode(), VetlaMode::Defeated) << c.name;
    EXPECT_EQ(v->lastCapture(), Capture::None) << c.name;
    v->sees(false);
    v->restartAfterDefeat();
    EXPECT_NE(v->mode(), VetlaMode::Defeated) << c.name;
    EXPECT_FALSE(v->ragdollSpawn) << c.name;
    // She restarts at her chase speed, not at the 1.2 a day end gives her.
    EXPECT_FLOAT_EQ(agent->speed, v->vetlasVarSpeed) << c.name;
  }
}

TEST_F(EnemyModeTest, TheSaunaBarKeepsHerInsideWhateverHerVolumeSays) {
  stage();
  v->enteredSauna();
  v->saunaBar(true);
  v->leftSauna();
  EXPECT_TRUE(v->vetlaInBastu) << "the bar is down";
  v->saunaBar(false);
  // Leaving is reported again because the first report, made with the bar down, had no effect.
  v->leftSauna();
  EXPECT_FALSE(v->vetlaInBastu);
  v->saunaHeater(true);
  EXPECT_TRUE(v->bastuswitchOn);
  v->saunaHeater(false);
  EXPECT_FALSE(v->bastuswitchOn);
  EXPECT_FLOAT_EQ(v->bastuTimer, 20.0f);
}

}  // namespace
