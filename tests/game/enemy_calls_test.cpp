// What she asks of the behaviours around her: the under-bed day end, the bed sounds, her voice
// after a search, the house reset after a noise, the hit flash of a capture, the gone texts.
#include "daycycle/VetlaGoneText.h"
#include "daycycle/furnitureControlls.h"
#include "daycycle/playerCaughtUnderBed.h"
#include "daycycle/playerDead.h"
#include "enemies/vetla_sounds.h"
#include "game/enemy_support.h"
#include "hiding/soundEffectsBeds.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/settings.h"
#include "platform/time.h"

using namespace vetla;
using vetla::test::EnemyTest;

namespace {

// The probes in this file derive from a real behaviour and override just the calls under test, so
// a call made through the base type lands in a counter instead of the real effect.
class enemyProbeUnderBed : public playerCaughtUnderBed {
 public:
  int started = 0;
  // The co_return makes this body a coroutine that finishes at once. The count therefore goes up
  // when the body runs, not merely when a Sequence object is created.
  Sequence EndDayUnderBed() override {
    ++started;
    co_return;
  }
  static void reflect(Fields<enemyProbeUnderBed>&) {}
};
VETLA_REGISTER(enemyProbeUnderBed);

class enemyProbeBedSounds : public soundEffectsBeds {
 public:
  int caught = 0;
  void playerCaught() override { ++caught; }
  static void reflect(Fields<enemyProbeBedSounds>&) {}
};
VETLA_REGISTER(enemyProbeBedSounds);

class enemyProbeVoice : public VetlaSounds {
 public:
  int mutters = 0, laughs = 0;
  void startVetlaSound() override { ++mutters; }
  void vetlaSkrattar() override { ++laughs; }
  static void reflect(Fields<enemyProbeVoice>&) {}
};
VETLA_REGISTER(enemyProbeVoice);

class enemyProbeHouseReset : public furnitureControlls {
 public:
  int started = 0;
  Sequence cleanUp() override {
    ++started;
    co_return;
  }
  static void reflect(Fields<enemyProbeHouseReset>&) {}
};
VETLA_REGISTER(enemyProbeHouseReset);

class enemyProbeHitFlash : public playerInBeartrap {
 public:
  int hits = 0;
  // Stays at -1 until the first hit, then holds the game time of the latest one, from which the
  // test works out the delay since the grab.
  float at = -1;
  void playerHit() override {
    ++hits;
    at = Time::time();
  }
  static void reflect(Fields<enemyProbeHitFlash>&) {}
};
VETLA_REGISTER(enemyProbeHitFlash);

template <class T>
T* addTo(GameObject* o) {
  return o->addComponent<T>();
}

TEST_F(EnemyTest, FindingHimUnderABedStartsTheUnderBedDayEndAndOneBedSound) {
  // Both fragments begin with a comma because they are spliced in behind existing JSON entries:
  // the first links fields to objects by name, the second adds those objects.
  stage(R"(, "bedtargetTemp3": "Bed3Point", "soundHolder3": "Bed3Sounds")",
        R"(, {"name": "Bed3Point", "position": [0, 0, 3]}, {"name": "Bed3Sounds"})", {0, 0, 8});
  auto* under = addTo<enemyProbeUnderBed>(obj("GameController"));
  auto* sounds = addTo<enemyProbeBedSounds>(obj("Bed3Sounds"));
  v->seePlayer = true;
  steps(1);
  // The flag pair has to name bed 3, the bed whose point and sound holder were staged above.
  // seePlayer is raised again so the next step starts with it set, whatever the previous step did
  // to it.
  v->playerHidingUnderBed = v->hidingUnderBed3 = true;
  v->seePlayer = true;
  steps(1);
  stepUntil([&] { return v->vetlaLookUnderBed; }, 5);
  EXPECT_EQ(under->started, 1);
  EXPECT_EQ(sounds->caught, 1);
  EXPECT_FALSE(v->soundPlaying);
  seconds(5);
  EXPECT_EQ(under->started, 1) << "looking, she does not count again";
  EXPECT_EQ(sounds->caught, 1);
}

TEST_F(EnemyTest, TheEndOfASearchMuttersOrLaughsAtTheCagedPlayer) {
  struct Case {
    bool prison, doorClosed;
    // The laugh needs both flags: prison with an open door still expects a mutter.
    int mutters, laughs;
  } cases[] = {{false, false, 1, 0}, {true, false, 1, 0}, {true, true, 0, 1}};
  for (const Case& c : cases) {
    // Staging anew for each case gives a fresh probe, so the counts start from zero.
    stage(R"(, "vetlaSounds": "Voice")", R"(, {"name": "Voice"})");
    auto* voice = addTo<enemyProbeVoice>(obj("Voice"));
    v->target = unreachable();
    v->playerInPrison = c.prison;
    v->prisondoorClosed = c.doorClosed;
    v->startTimerSearch = v->VetlaSearching = true;
    // The two waits bracket the eight-second mark: silence at 7.9, exactly one sound by 8.1.
    seconds(7.9f);
    EXPECT_EQ(voice->mutters + voice->laughs, 0);
    seconds(0.2f);
    EXPECT_EQ(voice->mutters, c.mutters);
    EXPECT_EQ(voice->laughs, c.laughs);
  }
}

TEST_F(EnemyTest, TidyingUpStartsTheHouseReset15SecondsLater) {
  stage();
  auto* house = addTo<enemyProbeHouseReset>(obj("GameController"));
  v->target = unreachable();
  // Starting the sequence directly means no noise has to be staged first. The waits then bracket
  // 15 seconds, at 14.9 and 15.1.
  v->startSequence(v->cleaning());
  seconds(14.9f);
  EXPECT_EQ(house->started, 0);
  seconds(0.2f);
  EXPECT_EQ(house->started, 1);
}

TEST_F(EnemyTest, TheHitFormStrikesNineTenthsOfASecondAfterTheGrab) {
  stage(R"(, "playerCaughtLastTime": true)");
  auto* flash = addTo<enemyProbeHitFlash>(obj("GameController"));
  obj("Player")->transform().setPosition({0, 0.9f, 2.2f});
  v->seePlayer = true;
  v->VetlaGonnaSmack = v->playerNearVetla = true;
  steps(1);
  // A fatal check, since the delay measured below means nothing without a grab.
  ASSERT_TRUE(v->playerGetCaught);
  const float grabbed = Time::time();
  EXPECT_TRUE(anim->isPlaying("Hit"));
  EXPECT_FALSE(v->playerNearVetla) << "not hiding: she lets go of the near flags";
  // Runs 0.3 seconds past the expected strike, so a second hit in that margin would also show up
  // in the count.
  seconds(1.2f);
  EXPECT_EQ(flash->hits, 1);
  EXPECT_NEAR(flash->at - grabbed, 0.9f, 0.05f);
  EXPECT_FALSE(v->VetlaGonnaSmack);
}

TEST_F(EnemyTest, AKnockOutShowsTheGoneTextOfTheDifficultyUnlessAnEndSceneRuns) {
  struct Case {
    int diff;
    bool endScene, endScene2;  // the first and the second game-over scene
    // Difficulties 0 to 3 expect text diff + 1. Difficulty 6 has no text, and either end scene
    // suppresses the one that difficulty 2 would show.
    int shown;                 // 1..4, 0 for none
  } cases[] = {{0, false, false, 1}, {1, false, false, 2}, {2, false, false, 3}, {3, false, false, 4},
               {6, false, false, 0}, {2, true, false, 0},  {2, false, true, 0}};
  for (const Case& c : cases) {
    // Setting and prefab are written before stage(), so they are already in place while the scene
    // is built.
    Settings::setInt(keys::DiffData, c.diff);
    writePrefab("vetlaForceRagdoll", R"({"name": "vetlaForceRagdoll"})");
    std::string texts, fields = R"(, "vetlaForceRagdoll": "vetlaForceRagdoll")";
    // For i = 2 this yields an object "Gone2" and a field "vetlaGoneText2" pointing to it.
    for (int i = 1; i <= 4; ++i) {
      texts += R"(, {"name": "Gone)" + std::to_string(i) + R"(", "components": [{"type": "VetlaGoneText"}]})";
      fields += R"(, "vetlaGoneText)" + std::to_string(i) + R"(": "Gone)" + std::to_string(i) + R"(")";
    }
    stage(fields, texts);
    auto* dead = obj("GameController")->addComponent<playerDead>();
    dead->endSceneRunning = c.endScene;
    dead->endSceneRunning2 = c.endScene2;
    v->hitByGun = true;
    steps(1);
    // Checks all four texts, so a wrong extra one fails too: difficulty 2 needs text 3 on and 1, 2
    // and 4 off.
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(get<VetlaGoneText>("Gone" + std::to_string(i))->textOnOff, i == c.shown)
          << "difficulty " << c.diff << ", text " << i << ", end scenes " << c.endScene << c.endScene2;
    // The ragdoll depends on the end scenes alone, so difficulty 6 still spawns it without a text.
    // The "(Clone)" suffix identifies the spawned copy.
    EXPECT_EQ(find("vetlaForceRagdoll(Clone)") != nullptr, !c.endScene && !c.endScene2) << c.diff;
  }
}

}  // namespace
