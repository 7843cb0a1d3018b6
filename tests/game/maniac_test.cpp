// The second pursuer on a small stage: his sight, his decisions (attack, chase, follow a hidden
// player), the give-up, the blow, his door and wardrobe smashing, the switch that lets him walk
// with her, and the apparitions (bats, teleports, mannequin, ghost girl, floating head).
#include <cmath>
#include <ostream>
#include <string>

#include "audio/music_fades.h"
#include "daycycle/playerCaught.h"
#include "enemies/AIfollow.h"
#include "enemies/EnemyAIVetla.h"
#include "enemies/apparitions.h"
#include "enemies/maniac_sounds.h"
#include "enemies/maniac_switch.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace vetla {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the enum's own
// namespace. With it a failed comparison of modes prints maniacModeName's text in place of raw
// bytes.
inline void PrintTo(ManiacMode m, std::ostream* os) { *os << maniacModeName(m); }
}  // namespace vetla

using namespace vetla;

namespace {

// Counts the blows that reach the player (the day end itself is the day cycle's).
class maniacProbeCaught : public playerCaught {
 public:
  // Starts at 0 with each stage, because stage() adds a fresh probe to the player it has just
  // loaded.
  int struck = 0;
  // The base version is not called, so a blow is counted and the scene runs on. The co_return
  // makes this a coroutine with nothing to wait for, which the Sequence return type needs.
  Sequence fallingDead() override {
    ++struck;
    co_return;
  }
  // Empty because the probe has no field that a scene could set; struck is read straight from C++.
  static void reflect(Fields<maniacProbeCaught>&) {}
};
VETLA_REGISTER(maniacProbeCaught);

// std::to_string writes plain decimals with six places, so 2.2 becomes 2.200000, and no exponent
// or locale-made suffix has to be handled in the scene text.
std::string num(float v) { return std::to_string(v); }
std::string vec3(Vec3 p) { return "[" + num(p.x) + "," + num(p.y) + "," + num(p.z) + "]"; }

// A floor with the walkable mesh, his nineteen points far behind him, the player (body and eye),
// and him at the origin facing +z. `extra` adds objects; `himFields` his values.
std::string maniacStage(Vec3 playerAt, const std::string& extra = "", const std::string& himFields = "",
                        bool active = true) {
  // The points stand in a row at z -30, two units apart: k = 1 gives x = -19 + 2 = -17 and k = 19
  // gives x = -19 + 38 = 19. The comma goes before each entry but the first, which keeps the list
  // valid.
  std::string navs;
  for (int k = 1; k <= 19; ++k)
    navs += std::string(k > 1 ? "," : "") + R"({"name": "Nav)" + std::to_string(k) + R"(", "position": [)" +
            num(-19.0f + 2.0f * static_cast<float>(k)) + R"(, 0, -30]})";
  // The pieces are glued in as raw text, so `extra` and `himFields` must be empty or begin with a
  // comma. The floor's top is at y 0, and the player's body is 2.7 high about its own centre: a
  // player at y 1.35 stands on the floor with the eye at 2.15, while y 2.2 lifts the eye to 3.0,
  // level with yellowRay1.
  return std::string(R"({"objects": [
    {"name": "NavSettings", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4, "useCache": false}]},
    {"name": "Golv", "tag": "golv", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [90, 1, 90], "navStatic": true}]},
    {"name": "NavPoints", "children": [)") +
         navs + R"(]},
    {"name": "Player", "tag": "Player", "layer": 10, "position": )" +
         vec3(playerAt) + R"(,
     "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 2.7, 1]}],
     "children": [{"name": "PlayerEye", "position": [0, 0.8, 0],
                   "components": [{"type": "SphereCollider", "radius": 0.15, "isTrigger": true, "rayTarget": true}]}]},
    {"name": "GameController"},
    {"name": "Maniac", "tag": "Maniac", "layer": 10, "active": )" +
         (active ? "true" : "false") + R"(, "components": [
      {"type": "NavMeshAgent", "speed": 3.8, "acceleration": 12, "angularSpeed": 300, "radius": 0.5, "height": 3.3},
      {"type": "CapsuleCollider", "center": [0, 1.65, 0], "radius": 0.6, "height": 3.3, "isTrigger": true},
      {"type": "AudioSource", "clip": "maniacFootstepsWalk", "loop": true},
      {"type": "AIfollow", "playerEye": "Player/PlayerEye", "animationHolder": "Maniac/animationHolder",
       "yellowRay1": "Maniac/yellowRay1", "yellowRay2": "Maniac/yellowRay2",
       "maniacHandSmash": "Maniac/hand", "monsterHand": "Maniac/monsterHand", "startPoint": "Start",
       "maniacFootstepsWalk": "maniacFootstepsWalk", "maniacFootstepsFollow": "maniacFootstepsFollow",
       "doorRayLenght": 2.5)" +
         himFields + R"(}],
     "children": [
      {"name": "animationHolder", "components": [{"type": "Animation", "clips": ["Walk loop length 1",
        "idle loop length 3", "attack length 1", "hurt length 1.5"]}]},
      {"name": "yellowRay1", "position": [0, 3.0, 0.3]},
      {"name": "yellowRay2", "position": [0, 1.8, 0.3]},
      {"name": "hand", "active": false, "components": [{"type": "ManiacArmSmash", "smashSound": "maniacSmash"}]},
      {"name": "monsterHand", "layer": 10, "position": [0.7, 1.5, 0.3],
       "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3], "isTrigger": true}]}]},
    {"name": "Start", "position": [5, 0, -5]})" +
         extra + "]}";
}

// Shared ground for the suites below. stage() must run before holdStill() or any use of him, agent
// or caught, since it is what fills them.
class ManiacTest : public test::EngineTest {
 protected:
  // The fixed seed makes his random draws the same on each run, so a failure can be repeated. The
  // sound files are written before any test loads a scene that names them.
  void SetUp() override {
    EngineTest::SetUp();
    Random::seed(11);
    // Short stand-ins for the clips his holders play, so a test can hear them start.
    for (const char* clip : {"maniacBreathSlow", "maniacBreathFast", "maniacBreathHurt",
                             "maniacBreathFreezed", "maniacSeePlayer", "swordHit", "ManiacScream",
                             "swordSwing", "lumiraPain", "lumiraDie", "chaseMusic", "tensionMusic",
                             "maniacFootstepsWalk", "maniacFootstepsFollow", "maniacSmash", "manakin"})
      test::writeFile(dir + "/content/sounds/" + clip + ".sfx",
                      "length 0.5\nrate 8000\nvoice sine 440\n  gain 0.3\n");
  }
  // Loads a new scene, runs one frame so that his start-up is done, and fetches the pointers
  // afresh. A test may call it again, but what it fetched from the earlier scene must then be
  // fetched again too.
  void stage(Vec3 playerAt, const std::string& extra = "", const std::string& himFields = "") {
    loadScene(maniacStage(playerAt, extra, himFields));
    frames(1, 0.02f);
    him = get<AIfollow>("Maniac");
    agent = get<NavMeshAgent>("Maniac");
    ASSERT_NE(him, nullptr);
    caught = obj("Player")->addComponent<maniacProbeCaught>();
  }
  // These steps are 0.02 s long, whereas the tests that call frames(n) with no length count 60
  // frames to the second. Keep the two apart when changing a time.
  void steps(int n) { frames(n, 0.02f); }
  // The added 0.5 rounds to the nearest step. A quotient such as 0.6 / 0.02 can fall just short of
  // 30 in float, and plain truncation would then lose a step.
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
  template <class F>
  float stepUntil(F done, float limit) {
    // The condition is tested before each step, so one that already holds gives 0. Running into
    // the limit is no failure here: the limit comes back as the time, and the caller has to check
    // the time or the condition.
    int n = 0;
    while (!done() && static_cast<float>(n) * 0.02f < limit) {
      steps(1);
      ++n;
    }
    return static_cast<float>(n) * 0.02f;
  }
  // Keeps him where he stands, facing +z: his agent goes nowhere.
  void holdStill() {
    // The target hangs 60 units above the floor, out of reach of the walkable mesh. His nineteen
    // points go up there as well, or the next random draw would set him walking again.
    GameObject* far = createObject("Far");
    far->transform().setPosition({0, 60, 0});
    for (int k = 1; k <= 19; ++k)
      if (GameObject* p = him->navPoint(k)) p->transform().setPosition({0, 60, 0});
    him->target = far;
    // Drops the path made during the stage's first frame, which would otherwise still carry him
    // off the origin.
    agent->resetPath();
  }
  AIfollow* him = nullptr;
  NavMeshAgent* agent = nullptr;
  maniacProbeCaught* caught = nullptr;
};

// ---- sight ----

struct SightCase {
  const char* what;
  Vec3 player;
  bool wall;  // a wall between at z 4
  // Switches the whole Player object off, which is how the test stands for a body hidden in a
  // hiding place.
  bool hidden;
  // Expected both from a direct canSeePlayer() call and in the seePlayer flag after a few steps.
  bool seen;
};

// Takes one SightCase per run. He stays at the origin facing +z, so a case's position alone fixes
// its angle and distance.
class ManiacSight : public ManiacTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(ManiacSight, SeesThePlayerOnlyInHisConeWithinRangeAndInTheOpen) {
  const SightCase& c = GetParam();
  // The wall fills y 0 to 4 and x -3 to 3 at z 4, so it cuts the line to an eye 3 units up at z 8.
  const std::string wall =
      c.wall
          ? R"(, {"name": "Wall", "position": [0, 2, 4], "components": [{"type": "BoxCollider", "size": [6, 4, 0.3]}]})"
          : "";
  stage(c.player, wall);
  // Must come before the steps below: if he turned or walked, the angles in the cases would no
  // longer hold.
  holdStill();
  if (c.hidden) obj("Player")->setActive(false);
  him->seePlayer = false;  // whatever the first frame saw
  steps(3);
  // The direct query and the stored flag are checked apart, since the flag is set by his own
  // update and could lag or stick while the query is right.
  EXPECT_EQ(him->canSeePlayer(), c.seen) << c.what;
  EXPECT_EQ(him->seePlayer, c.seen) << c.what;
  // The seen cases lie at 8 and about 6 units, outside the 4.0 reach, so a sighting there has to
  // lead to a chase and not to a swing.
  if (c.seen) {
    EXPECT_EQ(him->mode(), ManiacMode::Chasing) << c.what;
  }
}

// The aside case works out as atan(3.9 / 4.6), about 40 degrees, at a distance of about 6.0. With
// the 90 degree case it brackets the edge of his cone, as the cases at 8 and 12 bracket his range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManiacSight,
    ::testing::Values(SightCase{"straight ahead at 8", {0, 2.2f, 8}, false, false, true},
                      SightCase{"straight ahead at 12, beyond his range", {0, 2.2f, 12}, false, false, false},
                      SightCase{"40 degrees aside at 6", {3.9f, 2.2f, 4.6f}, false, false, true},
                      SightCase{"90 degrees aside at 6", {6, 2.2f, 0}, false, false, false},
                      SightCase{"behind him", {0, 2.2f, -6}, false, false, false},
                      SightCase{"behind a wall", {0, 2.2f, 8}, true, false, false},
                      SightCase{
                          "in one of her hiding places (body hidden)", {0, 2.2f, 8}, false, true, false}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// ---- decisions ----

struct DecideCase {
  const char* what;
  float distance;
  // The state he decides from, written straight into his fields by the test.
  bool seeing, hiding, visible, sawLocker;
  bool attacks;   // the swing starts
  bool runs;      // after the player at his chase pace
  bool chaseCry;  // the chase proper (FollowPlayer, with its scream)
  bool goesForLocker;
};

// Each run feeds one row of the table to decideStage() and reads back what it chose.
class ManiacDecide : public ManiacTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(ManiacDecide, AttacksAtReachChasesInRangeAndFollowsAHiddenPlayer) {
  const DecideCase& c = GetParam();
  // The real player stands 40 units off, so the stage's first frame gives him no sighting of his
  // own to mix with the case's values.
  stage({0, 1.35f, 40});
  holdStill();
  // The distance is written by hand and need not match the scene. It holds because no frame runs
  // between here and decideStage(), so his update cannot measure it anew.
  him->distance = c.distance;
  him->seePlayer = c.seeing;
  him->playerHiding = c.hiding;
  him->PlayerVisible = c.visible;
  him->ManiacSeeLocker = c.sawLocker;
  him->decideStage();
  EXPECT_EQ(him->attackingPlayer, c.attacks) << c.what;
  // Attack and run both aim him at the player. In the other cases the target must still be the far
  // point from holdStill().
  EXPECT_EQ(him->target.get() == obj("Player"), c.attacks || c.runs) << c.what;
  // Compared as a yes or no, so a swing at the chase pace fails just as a run at the wrong pace
  // does.
  EXPECT_EQ(agent->speed == him->chaseSpeed, c.runs) << c.what;
  EXPECT_EQ(him->FollowPlayer, c.chaseCry) << c.what;
  EXPECT_EQ(him->ManiacOpenLocker, c.goesForLocker) << c.what;
}

// The open cases at 3, 7 and 11 fall on either side of his two limits: swing, chase, neither.
// Among the hiding cases the chase cry stays false even where he runs, and only the row with both
// a live sighting and sawLocker sends him to the wardrobe.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManiacDecide,
    ::testing::Values(
        // distance, seeing, hiding, visible, sawLocker -> attacks, runs, chaseCry, goesForLocker
        DecideCase{"in the open within reach", 3, true, false, true, false, true, false, false, false},
        DecideCase{"in the open in range", 7, true, false, true, false, false, true, true, false},
        DecideCase{"in the open beyond range", 11, true, false, true, false, false, false, false, false},
        DecideCase{"in the open, not seen", 3, false, false, false, false, false, false, false, false},
        DecideCase{"hiding, visible, within reach", 3, true, true, true, false, true, false, false, false},
        DecideCase{"hiding, visible, out of reach", 6, true, true, true, false, false, false, false, false},
        DecideCase{"hiding unseen, sighting still on", 6, true, true, false, false, false, true, false,
                   false},
        DecideCase{"hiding where he saw him go", 6, true, true, false, true, false, true, false, true},
        DecideCase{"hiding, sighting over", 6, false, true, false, true, false, false, false, false}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// Unlike the table, this sets neither PlayerVisible nor ManiacSeeLocker and leaves them as the
// staged scene has them. Nothing told him of a wardrobe, so he has a player to run after but no
// door to open.
TEST_F(ManiacTest, FollowingAHiddenPlayerHeDidNotSeeHideStillRunsAfterHimButNotToTheWardrobe) {
  stage({0, 1.35f, 40});
  holdStill();
  him->distance = 6;
  him->seePlayer = true;
  him->playerHiding = true;
  him->decideStage();
  EXPECT_EQ(him->target.get(), obj("Player"));
  EXPECT_EQ(agent->speed, him->chaseSpeed);
  EXPECT_FALSE(him->ManiacOpenLocker);
}

// ---- giving up ----

struct GiveUpCase {
  const char* what;
  bool hiding;
  // Seconds left on the sighting when the case begins; hiding may shorten it but does not lengthen
  // it.
  float timerLeft;
  float expectSeconds;
};

// Measures how long a sighting lives once nothing renews it.
class ManiacGiveUp : public ManiacTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(ManiacGiveUp, ASightingRunsOutAndHidingCutsItToFourSeconds) {
  const GiveUpCase& c = GetParam();
  // At 40 units the player is out of his range, so no new sighting can refill the timer while it
  // is being measured.
  stage({0, 1.35f, 40});
  holdStill();
  him->seePlayer = true;
  him->playerVisibleTimer = c.timerLeft;
  // A null door is allowed here: the call still marks the player as hiding and cuts the timer,
  // with no wardrobe to remember.
  if (c.hiding) him->playerInLocker(nullptr, true);
  // The limit of 15 lies above the longest expected 10 s, so a sighting that fails to end shows up
  // as a wrong time.
  const float took = stepUntil([&] { return !him->seePlayer; }, 15);
  EXPECT_NEAR(took, c.expectSeconds, 0.05f) << c.what;
  EXPECT_TRUE(logged("Timer på 0"));
  EXPECT_EQ(him->playerVisibleTimer, 10.0f) << "set back for the next sighting";
}

// Hiding acts as the smaller of the time left and 4 s: 10 becomes 4, while 3 stays 3.
INSTANTIATE_TEST_SUITE_P(Cases, ManiacGiveUp,
                         ::testing::Values(GiveUpCase{"in the open", false, 10, 10},
                                           GiveUpCase{"hiding cuts 10 s to 4", true, 10, 4},
                                           GiveUpCase{"hiding leaves 3 s as 3", true, 3, 3}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// This one lets him see the player by himself, so the whole path runs: sighting, chase, timer out,
// a random point, and patrol again.
TEST_F(ManiacTest, LosingThePlayerSendsHimToARandomPointAndHisPatrolTakesOverTenSecondsLater) {
  stage({0, 2.2f, 8});
  steps(3);
  ASSERT_TRUE(him->seePlayer);
  // The player goes; the sighting runs out.
  obj("Player")->setActive(false);
  // With the player switched off the sighting is not renewed, so the 10 s run down within the
  // limit of 11.
  stepUntil([&] { return !him->seePlayer; }, 11);
  // Gives his update time to act on the lost sighting before the mode and target are read.
  steps(2);
  EXPECT_EQ(him->mode(), ManiacMode::GivingUp);
  // rfind with start 0 can match only at the front of the name and gives 0 when it does, so this
  // is a test for the prefix. Any of his points will do, since the draw is random.
  EXPECT_EQ(him->target->name().rfind("Nav", 0), 0u);
  EXPECT_EQ(agent->speed, him->patrolSpeed);
  EXPECT_FALSE(him->FollowPlayer);
  EXPECT_FALSE(him->maniacSeePlayer);
  // Just past the ten seconds of giving up, so the handover to patrol must have happened.
  seconds(10.1f);
  EXPECT_TRUE(logged("Now Move On!!"));
  EXPECT_NE(him->mode(), ManiacMode::GivingUp);
  EXPECT_FALSE(him->attackingPlayer);
}

// The first half calls randomNav() directly without running frames; the second lets his own update
// do the waiting.
TEST_F(ManiacTest, HisPatrolDrawsAllNineteenPointsAndWaitsTenSecondsAtEach) {
  stage({0, 1.35f, 40});
  bool beyondSeven = false;
  for (int i = 0; i < 200 && !beyondSeven; ++i) {
    // The flag and the full 10 s are put back before each call, so that each call finds the wait
    // already served and draws at once.
    him->timerOnOff = true;
    him->timer = 10;
    him->randomNav();
    // The loop stops at the first draw above 7. With even draws 12 of 19 pass, so 200 misses in a
    // row are out of the question and the cap merely bounds a broken draw.
    beyondSeven = him->number > 7;
    EXPECT_GE(him->number, 1);
    EXPECT_LE(him->number, 19);
  }
  EXPECT_TRUE(beyondSeven) << "the design's 1..7 would keep him off twelve of his points";
  // At a point the next one is drawn ten seconds later.
  GameObject* here = him->navPoint(3);
  // Brings point 3 to one unit in front of him, so he has arrived as soon as it becomes his
  // target.
  here->transform().setPosition({0, 0, 1});
  him->target = here;
  // Clears what the loop left behind; a timer still at 10 would let him draw the next point
  // without waiting.
  him->timer = 0;
  him->timerOnOff = false;
  steps(2);
  EXPECT_EQ(him->mode(), ManiacMode::WaitingAtPoint);
  // The limit of 12 leaves room above the expected ten seconds, and the tolerance of 0.1 s is five
  // steps.
  const float took = stepUntil([&] { return him->target.get() != here; }, 12);
  EXPECT_NEAR(took, 10.0f, 0.1f);
}

// ---- the blow ----

TEST_F(ManiacTest, APlayerInReachIsStruckOnceAndHeStandsOverHim) {
  // Three units is inside his 4.0 reach, so he swings from where he stands and need not walk.
  stage({0, 1.35f, 3});
  holdStill();
  steps(2);
  ASSERT_TRUE(him->seePlayer);
  EXPECT_EQ(him->mode(), ManiacMode::Attacking);
  // Long enough for the swing to reach the moment of the blow.
  seconds(0.6f);
  EXPECT_EQ(caught->struck, 1);
  EXPECT_TRUE(him->stopHittingPlayer);
  // The player is still in reach for two more seconds, so a second swing would be counted if
  // stopHittingPlayer did not hold him back.
  seconds(2);
  EXPECT_EQ(caught->struck, 1) << "one blow ends the day";
  EXPECT_EQ(agent->speed, 0);
}

TEST_F(ManiacTest, APlayerWhoGetsAwayBeforeTheBlowIsMissed) {
  stage({0, 1.35f, 3});
  holdStill();
  steps(2);
  ASSERT_TRUE(him->attackingPlayer);
  // Moved after the swing began but before it lands. The blow therefore has to measure the
  // distance again when it falls, not trust the one that started it.
  obj("Player")->transform().setPosition({0, 1.35f, 8});
  seconds(0.6f);
  EXPECT_EQ(caught->struck, 0);
  EXPECT_FALSE(him->stopHittingPlayer);
}

TEST_F(ManiacTest, HeClosesInToWithinHisReachOfAPlayerStandingStill) {
  // No holdStill() here: he must cover at least 5 of the 9 units himself to bring the player
  // within 4.0.
  stage({0, 1.35f, 9});
  const float took = stepUntil([&] { return caught->struck > 0; }, 8);
  EXPECT_LT(took, 8.0f) << "the design's stopping distance of 4.5 would keep him out of his 4.0 reach";
  // The half unit is slack for what he still covers between the swing and the blow.
  EXPECT_LT(him->distance, him->attackRange + 0.5f);
}

// ---- doors ----

struct DoorCase {
  const char* tag;
  // The clip that the door's tag must choose.
  const char* clip;  // nullptr: he walks on
};

// Puts the same door in front of him each time and changes nothing but its tag.
class ManiacDoors : public ManiacTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(ManiacDoors, AClosedDoorInFrontOfHimIsSmashedOpenAfterThreeSeconds) {
  const DoorCase& c = GetParam();
  // The door carries every clip, so the tag alone decides which one plays. It stands 2 units
  // ahead, inside his door ray of 2.5, and is not part of the walkable mesh, so his path leads
  // straight through it.
  const std::string door =
      std::string(R"(, {"name": "Door", "tag": ")") + c.tag +
      R"(", "position": [0, 1.8, 2], "components": [{"type": "BoxCollider", "size": [2, 3.4, 0.1]},
      {"type": "Animation", "clips": ["InnerdoorOpen length 1", "SmallDoorOpen length 1", "Garde1Open length 0.5",
       "VgarderobDoorOpen length 0.5", "HgarderobDoorOpen length 0.5", "InnerdoorLeftOpen length 1"]}]})";
  stage({0, 1.35f, 40}, door);
  // Used here to take his patrol points away; the target it sets is replaced below by one he can
  // walk to.
  holdStill();
  // He walks up the room toward a point beyond the door.
  GameObject* beyond = createObject("Beyond");
  beyond->transform().setPosition({0, 0, 12});
  him->target = beyond;
  auto* anim = get<Animation>("Door");
  stepUntil([&] { return him->mode() == ManiacMode::AtDoor; }, 1.5f);
  // A tag that is not his to open must neither stop him nor start a clip, even after more than the
  // three seconds a smash takes.
  if (!c.clip) {
    EXPECT_NE(him->mode(), ManiacMode::AtDoor) << c.tag;
    seconds(4);
    EXPECT_FALSE(anim->isPlaying()) << c.tag;
    return;
  }
  EXPECT_EQ(him->mode(), ManiacMode::AtDoor) << c.tag;
  EXPECT_EQ(agent->speed, 0) << c.tag;
  EXPECT_LT(obj("Maniac")->transform().position().z, 2.0f) << c.tag << ": he stops short of it";
  // 2.8 s is still short of the three seconds, and the 0.3 s below carries it past them, so the
  // opening is caught between 2.8 and 3.1 s.
  seconds(2.8f);
  EXPECT_FALSE(anim->isPlaying()) << c.tag;
  seconds(0.3f);
  // The shortest clip lasts 0.5 s and began at most about 0.3 s ago, so it must still be running
  // when asked.
  EXPECT_TRUE(anim->isPlaying(c.clip)) << c.tag;
  EXPECT_TRUE(logged("See")) << c.tag;
}

// The tag doubles as the test's name, so each must be unique and made of characters GoogleTest
// accepts in a name.
INSTANTIATE_TEST_SUITE_P(Tags, ManiacDoors,
                         ::testing::Values(DoorCase{"innerdoorClosed", "InnerdoorOpen"},
                                           DoorCase{"innerdoorLocked", "InnerdoorOpen"},
                                           DoorCase{"smalldoorClosed", "SmallDoorOpen"},
                                           DoorCase{"garde1Closed", "Garde1Open"},
                                           DoorCase{"doorClosed", "InnerdoorOpen"},
                                           DoorCase{"doorLeftClosed", "InnerdoorLeftOpen"},
                                           DoorCase{"garderobDoorV", "VgarderobDoorOpen"},
                                           DoorCase{"garderobDoorH", "HgarderobDoorOpen"},
                                           DoorCase{"innerdoorOpen", nullptr}, DoorCase{"Untagged", nullptr}),
                         [](const auto& param) { return std::string(param.param.tag); });

// The same tag is smashed open in the table above while he walks without a sighting. The live
// seePlayer makes the difference.
TEST_F(ManiacTest, OnAChaseAWardrobeDoorIsNotHisToOpenByTheDoorRule) {
  const std::string door = R"(, {"name": "Door", "tag": "garde1Closed", "position": [0, 1.8, 2],
      "components": [{"type": "BoxCollider", "size": [2, 3.4, 0.1]}, {"type": "Animation", "clips": ["Garde1Open length 0.5"]}]})";
  stage({0, 1.35f, 40}, door);
  holdStill();
  GameObject* beyond = createObject("Beyond");
  beyond->transform().setPosition({0, 0, 12});
  him->target = beyond;
  him->seePlayer = true;
  // Far longer than the 4 s below, so the chase cannot run out and hand the door back to the door
  // rule.
  him->playerVisibleTimer = 100;
  seconds(4);
  EXPECT_FALSE(get<Animation>("Door")->isPlaying());
  EXPECT_GT(obj("Maniac")->transform().position().z, 2.0f) << "he walked on through it";
}

// ---- wardrobes ----

TEST_F(ManiacTest, HeKnowsTheWardrobeOnlyIfHeWatchedThePlayerClimbIn) {
  // This wardrobe has a tag and a place but no collider or clips, because the test asks only what
  // playerInLocker() records and runs no further frames.
  stage({0, 1.35f, 40}, R"(, {"name": "Locker", "tag": "garde1Closed", "position": [0, 1.8, 6]})");
  GameObject* door = obj("Locker");
  him->seePlayer = true;
  // PlayerVisible is read at the moment of climbing in, so it has to be set before the call.
  him->PlayerVisible = false;
  him->playerInLocker(door, true);
  EXPECT_TRUE(him->playerHiding);
  EXPECT_FALSE(him->ManiacSeeLocker) << "not watching";
  // The player steps out before the second try, so that each climb is judged by itself.
  him->playerInLocker(door, false);
  him->PlayerVisible = true;
  him->playerInLocker(door, true);
  EXPECT_TRUE(him->ManiacSeeLocker);
  // Leaving must clear the hiding flag and the remembered wardrobe together, or he would go on to
  // break open an empty one.
  him->playerInLocker(door, false);
  EXPECT_FALSE(him->playerHiding);
  EXPECT_FALSE(him->ManiacSeeLocker);
  EXPECT_FALSE(him->ManiacOpenLocker);
}

// The door stands at 3 with the player 0.6 behind it, so both are close enough that he need not
// walk. The track slides the door to x 3, where it covers x 2 to 4 and leaves the line between
// them open.
TEST_F(ManiacTest, AtArmsLengthOfTheWardrobeHeSawHeBreaksItOpenAndStrikes) {
  // The wardrobe's door between him and the player; its opening swings it out of the way.
  const std::string locker = R"(, {"name": "Locker", "tag": "garde1Closed", "position": [0, 1.8, 3],
      "components": [{"type": "BoxCollider", "size": [2, 3.4, 0.1]}, {"type": "Animation", "clips": ["Garde1Open length 0.5"],
       "tracks": ["Garde1Open . localPosition 0=0,1.8,3 0.5=3,1.8,3"]}]})";
  stage({0, 1.35f, 3.6f}, locker);
  holdStill();
  GameObject* door = obj("Locker");
  him->seePlayer = him->PlayerVisible = true;
  him->playerVisibleTimer = 10;
  // Called while PlayerVisible is still true, which is what makes him remember this door. Clearing
  // the flag first would leave him with no wardrobe to open.
  him->playerInLocker(door, true);
  him->PlayerVisible = false;  // the door shut behind him
  steps(2);
  EXPECT_TRUE(him->ManiacOpenLocker);
  EXPECT_EQ(him->mode(), ManiacMode::SmashingLocker);
  // The door is still shut between them, so the smash has to come before any blow.
  EXPECT_EQ(caught->struck, 0);
  // About 0.6 s after he set to work the 0.5 s clip is still running, so the door opened some way
  // into his swing and not at its start.
  seconds(0.55f);
  EXPECT_TRUE(get<Animation>("Locker")->isPlaying("Garde1Open"));
  EXPECT_FALSE(him->ManiacOpenLocker);
  // By now the door has slid aside and a swing at the player has had time to land.
  seconds(0.7f);
  EXPECT_EQ(caught->struck, 1);
}

// ---- being hurt and frozen ----

TEST_F(ManiacTest, AHitStaggersHimForTwoSecondsAndAFreezeStopsHimForGood) {
  stage({0, 2.2f, 8});
  steps(2);
  him->hurt();
  // hurt() is given one step so that his update can take up the mode and halt the agent.
  steps(1);
  EXPECT_EQ(him->mode(), ManiacMode::Hurt);
  // The hand's collider is off while he staggers and must come back by itself when monsterHurt
  // ends, as checked below.
  EXPECT_FALSE(get<Collider>("Maniac/monsterHand")->isEnabled());
  EXPECT_EQ(agent->speed, 0);
  EXPECT_NEAR(stepUntil([&] { return !him->monsterHurt; }, 3), 2.0f, 0.05f);
  EXPECT_TRUE(get<Collider>("Maniac/monsterHand")->isEnabled());
  him->freeze();
  steps(1);
  EXPECT_EQ(him->mode(), ManiacMode::Frozen);
  EXPECT_TRUE(logged("NOS!!!"));
  // As long as the stagger lasted, so a freeze that wore off like a hit would show as movement
  // here.
  seconds(2);
  EXPECT_EQ(agent->speed, 0);
  EXPECT_EQ(caught->struck, 0);
}

// ---- the day ----

TEST_F(ManiacTest, TheDayEndPutsHimBackAtHisStartWithNoChaseLeft) {
  stage({0, 2.2f, 8});
  steps(3);
  ASSERT_TRUE(him->seePlayer);
  // No frame runs before the checks, so dayEnded() itself has to clear the chase and set him back
  // at Start.
  him->dayEnded();
  EXPECT_FALSE(him->seePlayer);
  EXPECT_FALSE(him->attackingPlayer);
  EXPECT_NEAR(distance(obj("Maniac")->transform().position(), obj("Start")->transform().position()), 0,
              1e-3f);
  // Switched off before the new day, so that a fresh sighting cannot replace the patrol that is
  // checked here.
  obj("Player")->setActive(false);
  him->dayStarted();
  steps(2);
  EXPECT_EQ(him->target->name().rfind("Nav", 0), 0u);
  EXPECT_EQ(him->mode(), ManiacMode::Patrol);
  EXPECT_EQ(agent->speed, him->patrolSpeed);
}

// ---- the house's switch ----

class ManiacSwitch : public ManiacTest {
 protected:
  // The option is stored before the scene loads, so the switch finds it when it starts. He is
  // staged inactive and must be woken by the switch. stage() is not used, so agent and caught stay
  // null in these tests.
  void switchStage(int option) {
    Settings::setInt(keys::maniacOnOff, option);
    loadScene(maniacStage({0, 1.35f, 40},
                          R"(, {"name": "Her", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
      {"name": "Switch", "components": [{"type": "secondPursuer", "maniac": "Maniac", "vetla": "Her"}]})",
                          "", false));
    frames(1, 0.02f);
    sw = get<secondPursuer>("Switch");
    her = get<EnemyAIVetla>("Her");
    him = get<AIfollow>("Maniac");
  }
  secondPursuer* sw = nullptr;
  EnemyAIVetla* her = nullptr;
};

TEST_F(ManiacSwitch, OffHeNeverWalksAndNothingOfHimStarts) {
  switchStage(0);
  // Enabling her component is what opens her day for the switch.
  her->setEnabled(true);
  steps(5);
  EXPECT_FALSE(obj("Maniac")->activeSelf());
  // With the option off the switch also turns itself off, so it no longer watches her.
  EXPECT_FALSE(sw->enabled());
  // stopFollow becomes true in his start, so a false value proves that he was not woken even for a
  // moment.
  EXPECT_FALSE(him->stopFollow) << "his start never ran";
}

TEST_F(ManiacSwitch, OnHeWalksWhileHerDayRunsAndIsPutAwayWhenItEnds) {
  switchStage(1);
  steps(3);
  EXPECT_FALSE(obj("Maniac")->activeSelf()) << "not before her day opens";
  her->setEnabled(true);
  steps(2);
  EXPECT_TRUE(obj("Maniac")->activeSelf());
  EXPECT_TRUE(him->stopFollow) << "started";
  // Moved away from wherever he woke, so that finding him at Start afterwards proves he was put
  // back.
  obj("Maniac")->transform().setPosition({1, 0, 1});
  her->setEnabled(false);
  steps(1);
  EXPECT_FALSE(obj("Maniac")->activeSelf());
  EXPECT_NEAR(distance(obj("Maniac")->transform().position(), obj("Start")->transform().position()), 0,
              1e-3f);
  // A second day must wake him again, so putting him away cannot be final.
  her->setEnabled(true);
  steps(2);
  EXPECT_TRUE(obj("Maniac")->activeSelf());
}

// ---- apparitions ----

const char* kVolume(const char* name, Vec3 at, const std::string& comp) {
  // The text lives in one static string, so the pointer is good only until the next call; callers
  // append it to their own string at once. `comp` must be a whole component object, and the result
  // starts with a comma as stage() needs. At y 1.5 the box covers 0 to 3, from the floor up.
  static std::string s;
  s = std::string(R"(, {"name": ")") + name + R"(", "position": )" + vec3(at) +
      R"(, "components": [{"type": "BoxCollider", "size": [2, 3, 2], "isTrigger": true}, )" + comp + "]}";
  return s.c_str();
}

TEST_F(ManiacTest, TheBatsFireOnceShowTheFlockAndPutHimOntoThePlayer) {
  std::string extra = R"(, {"name": "Bats", "active": false}, {"name": "Next", "active": false},
    {"name": "BatsHider", "components": [{"type": "destroyBats", "bats": "Bats"}]})";
  // The volume reaches from z 19 to 21, well clear of the player's starting place at 40.
  extra += kVolume("BatsVolume", {0, 1.5f, 20},
                   R"({"type": "batsTrigger", "NOS": "Maniac", "bats": "Bats", "nextTrigger": "Next"})");
  stage({0, 1.35f, 40}, extra);
  holdStill();
  EXPECT_FALSE(him->seePlayer);
  // Setting the position counts as walking in: the next steps find the player's collider inside
  // the volume.
  obj("Player")->transform().setPosition({0, 1.35f, 20});
  steps(2);
  EXPECT_TRUE(obj("Bats")->activeSelf());
  EXPECT_TRUE(obj("Next")->activeSelf());
  EXPECT_FALSE(obj("BatsVolume")->activeSelf()) << "once";
  // At 20 units he could not have seen the player himself, since 12 is already beyond his range.
  // The sighting comes from the bats.
  EXPECT_TRUE(him->seePlayer);
  EXPECT_TRUE(him->FollowPlayer);
  EXPECT_EQ(him->target.get(), obj("Player")) << "he heads for the player, 20 units off";
  // Two seconds later the bats are gone again; back into the volume, nothing more happens.
  seconds(2.1f);
  EXPECT_FALSE(obj("Bats")->activeSelf());
  // Out and in again, so that there is a new entry to react to; staying inside would prove
  // nothing.
  obj("Player")->transform().setPosition({0, 1.35f, 40});
  steps(2);
  obj("Player")->transform().setPosition({0, 1.35f, 20});
  steps(2);
  EXPECT_FALSE(obj("Bats")->activeSelf());
}

TEST_F(ManiacTest, TheFallingBatsVolumeFiresOnWhatIsTaggedFloorAndRemovesItsHolder) {
  std::string extra =
      R"(, {"name": "Bats", "active": false}, {"name": "Holder", "children": [{"name": "FloorBatsVolume",
    "position": [10, 1.5, 10], "components": [{"type": "BoxCollider", "size": [2, 3, 2], "isTrigger": true},
    {"type": "TriggerBats", "bats": "Bats", "triggerHolder": "Holder"}]}]},
    {"name": "Plank", "tag": "golv", "position": [10, 8, 20], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
  // The plank waits at height 8, away from the volume, so that nothing touches the trigger while
  // the scene settles.
  stage({0, 1.35f, 40}, extra);
  obj("Plank")->transform().setPosition({10, 1.5f, 10});
  steps(2);
  EXPECT_FALSE(obj("Bats")->activeSelf()) << "only \"floor\"";
  // Taken out before its tag changes, because the trigger answers to an entry and a plank already
  // inside would make none.
  obj("Plank")->transform().setPosition({10, 8, 20});
  steps(2);
  obj("Plank")->setTag("floor");
  obj("Plank")->transform().setPosition({10, 1.5f, 10});
  steps(2);
  EXPECT_TRUE(obj("Bats")->activeSelf());
  // The volume is a child of Holder, so removing the holder takes the trigger away with it and it
  // cannot fire again.
  EXPECT_EQ(find("Holder"), nullptr);
}

struct TeleportCase {
  const char* what;
  // Written into his seePlayer before the player enters the volume.
  bool seeing;
  bool moved;
};

// Runs the same entry twice, with the sighting flag as the single difference.
class ManiacTeleport : public ManiacTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(ManiacTeleport, ThePlayersVolumeMovesHimOnlyWhileHeDoesNotSeeThePlayer) {
  const TeleportCase& c = GetParam();
  std::string extra = R"(, {"name": "TP", "position": [12, 0, 12]})";
  extra += kVolume("TeleportVolume", {0, 1.5f, 20},
                   R"({"type": "TeleportMonster", "monster": "Maniac", "teleportPoint": "TP"})");
  stage({0, 1.35f, 40}, extra);
  holdStill();
  him->seePlayer = c.seeing;
  // Keeps a true flag alive through the steps that follow; a sighting that ran out would let the
  // teleport through.
  him->playerVisibleTimer = 100;
  obj("Player")->transform().setPosition({0, 1.35f, 20});
  steps(2);
  // The point lies about 17 units from the origin, so half a unit of slack for his agent cannot
  // blur moved and not moved.
  const float d = distance(obj("Maniac")->transform().position(), Vec3{12, 0, 12});
  EXPECT_EQ(d < 0.5f, c.moved) << c.what << " (" << d << " from the point)";
  EXPECT_TRUE(obj("Maniac")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, ManiacTeleport,
                         ::testing::Values(TeleportCase{"not seeing", false, true},
                                           TeleportCase{"seeing", true, false}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(ManiacTest, HerTeleportVolumeMovesHerOnlyWhileSheDoesNotSeeThePlayer) {
  // Each pass stages a fresh scene, so the first pass cannot leave her at the point or the volume
  // used up for the second.
  for (bool seeing : {false, true}) {
    std::string extra =
        R"(, {"name": "Her", "position": [-10, 0, 0], "components": [{"type": "EnemyAIVetla", "enabled": false}]},
      {"name": "TP", "position": [12, 0, 12]})";
    extra += kVolume("MomVolume", {0, 1.5f, 20},
                     R"({"type": "MomTeleport", "mom": "Her", "teleportPoint": "TP"})");
    stage({0, 1.35f, 40}, extra);
    // Her component is not enabled in this scene, yet the volume still reads the flag from it.
    get<EnemyAIVetla>("Her")->seePlayer = seeing;
    obj("Player")->transform().setPosition({0, 1.35f, 20});
    steps(2);
    const float d = distance(obj("Her")->transform().position(), Vec3{12, 0, 12});
    EXPECT_EQ(d < 0.5f, !seeing) << (seeing ? "seeing" : "not seeing");
  }
}

TEST_F(ManiacTest, TheKeepOutVolumeMovesHimEvenWhileHeSeesThePlayerAndIgnoresOthers) {
  std::string extra = R"(, {"name": "Out", "position": [12, 0, 12]})";
  // Centred 6 units ahead of him, so neither he nor the player starts inside it.
  extra += kVolume("KeepOut", {0, 1.5f, 6},
                   R"({"type": "teleportAwayTrigger", "NOS": "Maniac", "teleportPointNOS": "Out"})");
  stage({0, 1.35f, 40}, extra);
  holdStill();
  // The player walking in moves nobody.
  obj("Player")->transform().setPosition({0, 1.35f, 6});
  steps(2);
  EXPECT_LT(distance(obj("Maniac")->transform().position(), Vec3{0, 0, 0}), 0.5f);
  // The player leaves first, so that his own entry is the one thing the volume can react to.
  obj("Player")->transform().setPosition({0, 1.35f, 40});
  him->seePlayer = true;
  // A sighting stops the TeleportMonster volume; here it must make no difference.
  him->playerVisibleTimer = 100;
  obj("Maniac")->transform().setPosition({0, 0, 6});
  steps(2);
  EXPECT_LT(distance(obj("Maniac")->transform().position(), Vec3{12, 0, 12}), 0.5f);
}

TEST_F(ManiacTest, TheMannequinTurnsToWatchThePlayerOnlyOnceHeHasPassedItThenTheScareEnds) {
  // The volume finds the clip through the sound holder, so the scene needs an AudioSource beside
  // soundEffects on the same object.
  std::string extra =
      R"(, {"name": "Doll", "position": [10, 0, 10]}, {"name": "Bank", "components": [{"type": "AudioSource"},
      {"type": "soundEffects", "manakin": "manakin"}]})";
  // The box covers x 7 to 9, with the doll at x 10 just outside it, so the player sets it off by
  // passing and not by touching the doll.
  extra += kVolume("DollVolume", {8, 1.5f, 10},
                   R"({"type": "manikinMove", "manikin": "Doll", "soundEffectsHolder": "Bank"})");
  stage({0, 1.35f, 40}, extra);
  auto* doll = obj("Doll");
  auto* mm = get<manikinMove>("DollVolume");
  seconds(1);
  EXPECT_FALSE(mm->turning);
  EXPECT_NEAR(angleBetween(doll->transform().forward(), Vec3{0, 0, 1}), 0, 0.1f) << "still before";
  obj("Player")->transform().setPosition({8, 1.35f, 10});
  steps(2);
  EXPECT_TRUE(mm->turning);
  EXPECT_TRUE(mm->soundPlayed);
  // He walks on to the west of it; it turns round to watch him.
  obj("Player")->transform().setPosition({0, 1.35f, 10});
  // From +z round to -x is a quarter turn, and three seconds are enough to bring it within 5
  // degrees.
  seconds(3);
  EXPECT_LT(angleBetween(doll->transform().forward(), Vec3{-1, 0, 0}), 5.0f);
  // Together with the steps before this makes about 31 s since the player entered, just past the
  // 30 s of watching.
  seconds(28);
  EXPECT_FALSE(mm->turning) << "30 s of watching";
  // Copied by value after the watching has ended, to compare with the doll's later pose.
  const Quat still = doll->transform().rotation();
  // From facing west the doll would have to turn to keep this new place in view, so an unchanged
  // rotation proves it has stopped.
  obj("Player")->transform().setPosition({10, 1.35f, 20});
  seconds(1);
  EXPECT_LT(angleBetween(doll->transform().rotation(), still), 0.01f);
  seconds(5);
  // By now mm points to a destroyed component and must not be used from here on; the doll itself
  // is looked up by name.
  EXPECT_EQ(find("DollVolume"), nullptr) << "the scare is over";
  EXPECT_NE(find("Doll"), nullptr) << "the mannequin stays for the morning's reset";
}

TEST_F(ManiacTest, TheGhostGirlFadesInAndOutOnHerTimesAndIsGone) {
  std::string extra = R"(, {"name": "Lumira", "active": false, "components": [{"type": "lumiraAppear",
      "lumiraMat1": "Lumira/Body", "lumiraMat2": "Lumira/Head"}], "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 0.6]}]},
      {"name": "Head", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 0.6]}]}]})";
  stage({0, 1.35f, 40}, extra);
  auto* ghost = get<lumiraAppear>("Lumira");
  auto* body = get<MeshRenderer>("Lumira/Body");
  // Called on an inactive object: appear() has to switch her on itself.
  ghost->appear();
  EXPECT_TRUE(obj("Lumira")->activeSelf());
  frames(1);
  EXPECT_TRUE(ghost->fadeIn);
  frames(59);  // one second of frames: 0.01 a frame up to her full 0.6
  // Sixty frames of 0.01 give 0.6, and the tolerance is about one frame's step, so a fade that
  // starts one frame late still passes.
  EXPECT_NEAR(body->color.a, 0.6f, 0.011f);
  // 4 s in she fades out, 5 s later in, 5 s later out, 3 s later in, 4 s later gone.
  const float flips[] = {4, 9, 14, 17};
  float t = 1.0f;
  bool in = true;
  for (float at : flips) {
    // Stops 0.1 s short of the flip. For the first one (4 - 0.1 - 1) * 60 is about 174 frames. The
    // 12 frames below are 0.2 s and end 0.1 s past it, so each flip is pinned between two checks.
    frames(static_cast<int>((at - 0.1f - t) * 60.0f));
    EXPECT_EQ(ghost->fadeIn, in) << "before " << at;
    frames(12);
    EXPECT_EQ(ghost->fadeIn, !in) << "after " << at;
    in = !in;
    // The clock moves to where the 12 frames ended; without this the later flips would be counted
    // from the wrong moment.
    t = at + 0.1f;
  }
  frames(static_cast<int>((21.1f - t) * 60.0f));
  EXPECT_FALSE(obj("Lumira")->activeSelf()) << "gone at 21 s";
  // The set piece can call her again, or simply show her again: each time she appears anew.
  ghost->appear();
  frames(2);
  EXPECT_TRUE(obj("Lumira")->activeSelf());
  EXPECT_TRUE(ghost->fadeIn);
  // 21 s and ten frames more, enough for her whole round to play out a second time.
  frames(21 * 60 + 10);
  EXPECT_FALSE(obj("Lumira")->activeSelf());
  // Shown with no appear() call, so the restart has to hang on her becoming active and not on that
  // method alone.
  obj("Lumira")->setActive(true);
  frames(2);
  EXPECT_TRUE(ghost->fadeIn);
  // Two frames of 0.01 make 0.02. Alpha left over from the last round would show here as a larger
  // value.
  EXPECT_NEAR(body->color.a, 0.02f, 0.011f) << "from nothing";
  frames(21 * 60);
  EXPECT_FALSE(obj("Lumira")->activeSelf());
}

TEST_F(ManiacTest, WalkingUpToTheGhostGirlSendsHerAwayAtOnce) {
  std::string extra = R"(, {"name": "Lumira", "components": [{"type": "MeshRenderer", "mesh": "box"}]})";
  extra += kVolume("LumiraVolume", {0, 1.5f, 20}, R"({"type": "deactivateLumira", "lumira": "Lumira"})");
  stage({0, 1.35f, 40}, extra);
  obj("Player")->transform().setPosition({0, 1.35f, 20});
  steps(2);
  EXPECT_FALSE(obj("Lumira")->activeSelf());
  // The volume goes as well, so it cannot send away a ghost who is called up later.
  EXPECT_EQ(find("LumiraVolume"), nullptr);
}

TEST_F(ManiacTest, TheFloatingHeadShowsFiveSecondsAfterItsHolderAndIsGoneASecondLater) {
  std::string extra =
      R"(, {"name": "HeadScare", "active": false, "components": [{"type": "startMomHead", "head": "HeadScare/Head"}],
      "children": [{"name": "Head", "active": false, "components": [{"type": "selfDestructMomFly"}]}]})";
  stage({0, 1.35f, 40}, extra);
  // The five seconds count from this moment and not from the loading of the scene, where the
  // holder lies inactive.
  obj("HeadScare")->setActive(true);
  seconds(4.9f);
  EXPECT_FALSE(obj("HeadScare/Head")->activeSelf());
  // Moves the clock from 4.9 to 5.1 s, so the head has to appear between the two.
  seconds(0.2f);
  EXPECT_TRUE(obj("HeadScare/Head")->activeSelf());
  // The head's own second began when it appeared, near 5.0. At 5.9 it must still be there, and at
  // 6.2 it must be gone.
  seconds(0.8f);
  EXPECT_NE(obj("HeadScare/Head"), nullptr);
  seconds(0.3f);
  // Looked up again by path, since a pointer kept from before would refer to a destroyed object.
  EXPECT_EQ(obj("HeadScare/Head"), nullptr);
}

TEST_F(ManiacTest, TheHeadPictureLooksAheadLeftAndRightTenSecondsEachAndAgainWhenAsked) {
  std::string extra = R"(, {"name": "HeadPicture", "components": [{"type": "OverlayImage"},
      {"type": "movHead", "head": "white", "headL": "black", "headR": "stickRing"}]})";
  stage({0, 1.35f, 40}, extra);
  auto* pic = get<OverlayImage>("HeadPicture");
  auto* mh = get<movHead>("HeadPicture");
  EXPECT_EQ(pic->texture, "white");
  // The extra 0.1 s carries over, so the later checks fall at 20.1 and 30.1 s, each just after a
  // change.
  seconds(10.1f);
  EXPECT_EQ(pic->texture, "black");
  seconds(10);
  EXPECT_EQ(pic->texture, "stickRing");
  seconds(10);
  EXPECT_EQ(pic->texture, "white");
  // After one round the picture rests on the first view; setting headMove starts the next round
  // from there.
  mh->headMove = true;
  seconds(10.1f);
  EXPECT_EQ(pic->texture, "black");
}

TEST_F(ManiacTest, TheFaceScareRunsOnceWhenReady) {
  std::string extra = R"(, {"name": "Face", "active": false, "components": [{"type": "OverlayImage"}]},
      {"name": "Scare", "components": [{"type": "MomHead", "momFaceScare": "Face"}]})";
  stage({0, 1.35f, 40}, extra);
  auto* mh = get<MomHead>("Scare");
  steps(3);
  EXPECT_FALSE(obj("Face")->activeSelf());
  // Nothing in this scene sets the flag, so the scare waits until the test raises it.
  mh->faceReady = true;
  frames(1);
  EXPECT_TRUE(obj("Face")->activeSelf());
  // Marks the scare as used, which is checked again below by waiting on with faceReady not lowered
  // by the test.
  EXPECT_TRUE(mh->faceNot);
  // Longer than the face stays up, so it must have been taken down again by itself.
  seconds(1.3f);
  EXPECT_FALSE(obj("Face")->activeSelf());
  seconds(1);
  EXPECT_FALSE(obj("Face")->activeSelf()) << "once";
}

}  // namespace

namespace {

// ---- his sound holders and the hunt music ----

struct HolderCase {
  const char* type;
  // The clip fields as bare name and value pairs, without braces, because the test drops them into
  // the component's text after its type.
  const char* fields;
  // The operation's registered name, which can differ from the clip's, as with maniachurt and
  // maniacBreathHurt.
  const char* op;
  const char* clip;
};

// One run per operation, each on a new holder, so no clip from another operation can be mistaken
// for its own.
class ManiacHolders : public ManiacTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(ManiacHolders, EachOperationPlaysItsClipOnTheHoldersSource) {
  const HolderCase& c = GetParam();
  stage({0, 1.35f, 40},
        std::string(R"(, {"name": "Holder", "components": [{"type": "AudioSource"}, {"type": ")") + c.type +
            R"(", )" + c.fields + "}]}");
  GameObject* holder = obj("Holder");
  // Found by type name, so one test body serves three unrelated component types without naming
  // them in C++.
  Component* b = holder->getComponent(c.type);
  ASSERT_NE(b, nullptr);
  // Looks the operation up by name in the type's registered information, so a missing or misspelt
  // registration fails here. The null check must come before the call below.
  const OpInfo* op = b->typeInfo()->op(c.op);
  ASSERT_NE(op, nullptr) << c.op;
  op->call(b);
  auto* src = holder->getComponent<AudioSource>();
  // Clip and playing are checked apart: choosing the clip without starting the source, or
  // restarting an old clip, would each pass one of them.
  EXPECT_EQ(src->clip, c.clip) << c.op;
  EXPECT_TRUE(src->isPlaying()) << c.op;
}

// Sets all of the holder's clips at once, so an operation that picks the wrong one is noticed.
constexpr const char* kBreath =
    R"("slowBreath": "maniacBreathSlow", "fastBreath": "maniacBreathFast", "hurtBreath": "maniacBreathHurt", "freezedBreath": "maniacBreathFreezed")";
constexpr const char* kScream =
    R"("seePlayerSound": "maniacSeePlayer", "swordHitSound": "swordHit", "screamSound": "ManiacScream")";
constexpr const char* kEffects2 =
    R"("swordSwingSound": "swordSwing", "lumiraPainSound": "lumiraPain", "lumiraDieSound": "lumiraDie")";

// Test names come from the operation alone, so the names must stay unique across the three holder
// types.
INSTANTIATE_TEST_SUITE_P(
    Ops, ManiacHolders,
    ::testing::Values(HolderCase{"maniacBreath", kBreath, "maniacBreathSlow", "maniacBreathSlow"},
                      HolderCase{"maniacBreath", kBreath, "maniacBreathFast", "maniacBreathFast"},
                      HolderCase{"maniacBreath", kBreath, "maniachurt", "maniacBreathHurt"},
                      HolderCase{"maniacBreath", kBreath, "maniafreezed", "maniacBreathFreezed"},
                      HolderCase{"maniacScream", kScream, "maniacSeePlayer", "maniacSeePlayer"},
                      HolderCase{"maniacScream", kScream, "swordHit", "swordHit"},
                      HolderCase{"maniacScream", kScream, "ManiacScream", "ManiacScream"},
                      HolderCase{"soundEffects2", kEffects2, "swordSwing", "swordSwing"},
                      HolderCase{"soundEffects2", kEffects2, "lumiraPain", "lumiraPain"},
                      HolderCase{"soundEffects2", kEffects2, "lumiraDie", "lumiraDie"}),
    [](const auto& param) { return std::string(param.param.op); });

TEST_F(ManiacTest, TheHuntMusicFadesUpWhileAHuntIsOnAndDownAndOffAfter) {
  // Hunt starts silent at volume 0, so the volume read later comes wholly from the fade.
  stage({0, 1.35f, 40},
        R"(, {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "fadeMusic"}]},
      {"name": "Hunt", "components": [{"type": "AudioSource", "clip": "chaseMusic", "loop": true, "volume": 0},
       {"type": "FadeHuntMusic", "musicHolder": "Music", "huntMusic": "chaseMusic", "lumiraFight": "tensionMusic"}]})");
  auto* hunt = get<FadeHuntMusic>("Hunt");
  auto* src = get<AudioSource>("Hunt");
  steps(1);
  EXPECT_FALSE(src->isPlaying());
  hunt->hunting(true);
  // The rise is 0.3 a second, counted here in frames of 1/60 s.
  frames(60);  // one second: 0.3 up
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->volume(), 0.3f, 0.02f);
  EXPECT_TRUE(get<fadeMusic>("Music")->momHunting) << "the in-game music gives way";
  // Two more seconds at that pace would reach 0.9, so reading 0.5 proves the cap and not just a
  // slow climb.
  frames(120);
  EXPECT_NEAR(src->volume(), 0.5f, 1e-4f) << "held at 0.5";
  hunt->fightLumira();
  EXPECT_EQ(src->clip, "tensionMusic");
  hunt->hunting(false);
  // Down is slower than up, 0.1 a second: from 0.5 to 0.4 in these 60 frames.
  frames(60);
  EXPECT_NEAR(src->volume(), 0.4f, 0.02f);
  EXPECT_FALSE(get<fadeMusic>("Music")->momHunting);
  // The remaining 0.4 needs 4 s and this runs 5, which leaves time for the source to be stopped
  // once it is silent.
  frames(300);
  EXPECT_FALSE(hunt->playMusic);
  EXPECT_FALSE(src->isPlaying());
}

// His chase drives the hunt music: up when he first sees the player, down once he gives up,
// and down at the day's end if he was still after the player.
TEST_F(ManiacTest, HisChaseFadesTheHuntMusicInAndHisGivingUpOrTheDayEndFadesItOut) {
  // FadeHuntMusic is staged disabled, so his chase has to wake it as well as tell it that a hunt
  // is on.
  const std::string hunt = R"(, {"name": "Hunt", "components": [{"type": "AudioSource", "clip": "chaseMusic",
      "loop": true, "volume": 0}, {"type": "FadeHuntMusic", "enabled": false, "huntMusic": "chaseMusic"}]})";
  // Both endings start from a newly loaded scene, because stage() runs inside the loop and resets
  // him and the music.
  for (bool dayEnds : {false, true}) {
    SCOPED_TRACE(dayEnds ? "the day ends" : "he gives up");
    stage({0, 2.2f, 8}, hunt, R"(, "huntMusicHolder": "Hunt")");
    auto* music = get<FadeHuntMusic>("Hunt");
    EXPECT_FALSE(music->momHunt);
    EXPECT_FALSE(music->enabled()) << "asleep until his first chase";
    steps(3);
    ASSERT_TRUE(him->seePlayer);
    // maniacSeePlayer may follow seePlayer with a delay, so it is waited for. The assertion after
    // it is needed because stepUntil() also returns when its limit is reached.
    stepUntil([&] { return him->maniacSeePlayer; }, 2);
    ASSERT_TRUE(him->maniacSeePlayer);
    EXPECT_TRUE(music->momHunt);
    EXPECT_TRUE(music->playMusic);
    // 30 steps are 0.6 s, which at 0.3 a second gives about 0.18, safely above the 0.1 asked for.
    steps(30);
    EXPECT_GT(get<AudioSource>("Hunt")->volume(), 0.1f);
    // Needed by the giving-up pass, where the sighting has to run out, and it keeps him from
    // finding the player again after the day's end.
    obj("Player")->setActive(false);
    if (dayEnds)
      him->dayEnded();
    else
      stepUntil([&] { return !him->maniacSeePlayer; }, 11);
    steps(2);
    EXPECT_FALSE(music->momHunt);
    // Even from the cap of 0.5 the fade at 0.1 a second takes 5 s, so six are enough in both
    // passes.
    seconds(6);
    EXPECT_FALSE(get<AudioSource>("Hunt")->isPlaying()) << "faded out and stopped";
  }
}

}  // namespace
