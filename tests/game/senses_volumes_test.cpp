// Her volumes on small scenes: hearing on a creaking board, close sight, the attic planks,
// her voice and footsteps. A "Player" or "vetla" body is a kinematic box moved by script.
#include "enemies/EnemyAIVetla.h"
#include "enemies/vetla_sounds.h"
#include "enemies/vetla_volumes.h"
#include "engine/audio/audio_service.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// A body that walks into volumes when the test moves it; starts far away.
std::string walker(const char* name, const char* tag, Vec3 at = {50, 0, 50}) {
  // The name and tag go into the JSON unescaped, so they must hold no quotes. The default {50, 0,
  // 50} lies far from every volume here, so a body touches nothing until moveTo brings it in.
  return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
         std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
         R"(], "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
           {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})";
}

// Scenes are glued from fragments, and load() adds the outer braces. kHer and walker() carry no
// comma of their own, while kBoard and plank() start with one, so a new scene must place its
// commas to suit.
class VolumeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // All the clips are the same 0.3 s tone, since the tests tell them apart by name alone.
    for (const char* n : {"creak", "plank", "step1", "grus1", "mutter1", "mutter2", "laugh"})
      test::writeFile(dir + "/content/sounds/" + n + ".sfx",
                      "length 0.3\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    // The board spawns this prefab, and the copy is then looked up as "TempNavObjects(Clone)".
    writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject"})");
  }
  void load(const std::string& objects) { loadScene(R"({"objects": [)" + objects + "]}"); }
  // Setting the position alone triggers nothing. The two frames of 0.02 s give physics time to
  // notice the new overlap and call the volume before the test checks the result.
  void moveTo(const char* name, Vec3 p) {
    obj(name)->transform().setPosition(p);
    frames(2, 0.02f);
  }
  // Looked up afresh at each call, so it still finds the right component after a test loads
  // another scene.
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // She is disabled so that her own behaviour does not touch the flags; what the tests read is
  // what a volume or the test itself wrote.
  const char* kHer = R"({"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]})";
};

// ---- hearing ----

const char* kBoard = R"(, {"name": "Board", "position": [3, 0, 4], "rotation": [0, 90, 0], "components": [
    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "AudioSource"},
    {"type": "VetlaHear", "Vetla": "Vetla", "spawnObject": "TempNavObjects", "PlayerLjud": "creak"}]})";

TEST_F(VolumeTest, PlayerOnABoardCallsHerToANewMarkerThere) {
  load(std::string(kHer) + kBoard + "," + walker("Player", "Player"));
  // Both flags start true so that the checks for false prove hearing cleared them.
  her()->startTimerSearch = her()->VetlaSearching = true;
  her()->timerSearch = 3.0f;
  moveTo("Player", {3, 0, 4});
  EXPECT_TRUE(her()->vetlaHearObject);
  EXPECT_FALSE(her()->startTimerSearch);
  EXPECT_FALSE(her()->VetlaSearching);
  EXPECT_FLOAT_EQ(her()->timerSearch, 3.0f);  // hearing leaves her search timer alone
  GameObject* marker = find("TempNavObjects(Clone)");
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(distance(marker->transform().position(), {3, 0, 4}), 0, 1e-4);
  // The player stands at the board's own position, so the position check cannot tell whose place
  // was used. The quarter turn can: only the board has it.
  EXPECT_NEAR(marker->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(played("creak"));
}

TEST_F(VolumeTest, OnlyBodiesTaggedPlayerAreHeard) {
  for (const char* tag : {"Untagged", "vetla", "golv"}) {
    SCOPED_TRACE(tag);
    // The scene is loaded anew for each tag, so a marker or flag from one pass cannot carry over
    // to the next. Position and board match the test above; only the tag differs.
    load(std::string(kHer) + kBoard + "," + walker("Body", tag));
    moveTo("Body", {3, 0, 4});
    EXPECT_FALSE(her()->vetlaHearObject);
    EXPECT_EQ(find("TempNavObjects(Clone)"), nullptr);
    EXPECT_FALSE(played("creak"));
  }
}

TEST_F(VolumeTest, ALiveMarkerIsReplacedAndTheOldOneGoesHalfASecondLater) {
  load(std::string(kHer) + kBoard + "," + walker("Player", "Player") +
       R"j(, {"name": "TempNavObjects(Clone)", "position": [-9, 0, 0]})j");
  // This object is placed by the scene, not spawned, but its name is enough to make it count as
  // the live marker.
  GameObject* first = find("TempNavObjects(Clone)");
  moveTo("Player", {3, 0, 4});
  // The old marker is renamed at once and destroyed later. That frees the name, so the next find
  // gives the new marker and not this one.
  EXPECT_EQ(first->name(), "TempNavObjects(Clone)Old");
  GameObject* fresh = find("TempNavObjects(Clone)");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, first);
  EXPECT_TRUE(played("creak"));
  frames(20, 0.02f);  // 0.4 s: the old one is still there
  EXPECT_NE(find("TempNavObjects(Clone)Old"), nullptr);
  // Ten more frames make at least 0.6 s since the rename, past the half second.
  frames(10, 0.02f);
  EXPECT_EQ(find("TempNavObjects(Clone)Old"), nullptr);
  EXPECT_EQ(find("TempNavObjects(Clone)"), fresh);
}

// A leftover marker uses up the whole step: it is removed, and neither a new marker nor a creak
// follows. It is gone within the two frames of moveTo, not after a delay as in the test above.
TEST_F(VolumeTest, OnlyAStaleOldMarkerIsRemovedAndNoNewOneMade) {
  load(std::string(kHer) + kBoard + "," + walker("Player", "Player") +
       R"j(, {"name": "TempNavObjects(Clone)Old", "position": [-9, 0, 0]})j");
  moveTo("Player", {3, 0, 4});
  EXPECT_TRUE(her()->vetlaHearObject);  // she is still told, as the rule has it
  EXPECT_EQ(find("TempNavObjects(Clone)Old"), nullptr);
  EXPECT_EQ(find("TempNavObjects(Clone)"), nullptr);
  EXPECT_FALSE(played("creak"));
}

TEST_F(VolumeTest, EachStepOntoTheBoardIsANewNoise) {
  load(std::string(kHer) + kBoard + "," + walker("Player", "Player"));
  moveTo("Player", {3, 0, 4});
  GameObject* first = find("TempNavObjects(Clone)");
  // He has to leave the volume first, because staying on the board is not a new entry.
  moveTo("Player", {20, 0, 20});
  frames(30, 0.02f);  // long enough for the first marker to be the only one
  moveTo("Player", {3, 0, 4});
  GameObject* second = find("TempNavObjects(Clone)");
  ASSERT_NE(second, nullptr);
  // The first marker was renamed only moments ago and still exists, so the second cannot have been
  // given its address.
  EXPECT_NE(second, first);
}

// ---- close sight ----

TEST_F(VolumeTest, CloseSightSeesAPlayerWhoHasTouchedHer) {
  const std::string scene = std::string(kHer) + R"(, {"name": "Close", "position": [0, 0, 2], "components": [
      {"type": "BoxCollider", "size": [2, 3, 2], "isTrigger": true},
      {"type": "vetlaSeePlayerTrigger", "vetla": "Vetla"}]},)" +
                            walker("Player", "Player") + "," + walker("Other", "Untagged");
  load(scene);
  moveTo("Player", {0, 0, 2});
  EXPECT_FALSE(her()->seePlayer);  // not near her: the volume says nothing
  // She has no collider in this scene, so the test sets the flag that a touch would set.
  her()->playerNearVetla = true;
  // Nobody moves in these frames, so the sighting must come from his staying inside, not from
  // entering.
  frames(2, 0.02f);
  EXPECT_TRUE(her()->seePlayer);  // while he stays
  // Cleared so that leaving has to set it again.
  her()->seePlayer = false;
  moveTo("Player", {20, 0, 20});
  EXPECT_TRUE(her()->seePlayer);  // and as he leaves
  her()->seePlayer = false;
  // playerNearVetla is still true here, so the tag alone keeps this body from being seen.
  moveTo("Other", {0, 0, 2});
  EXPECT_FALSE(her()->seePlayer);
}

// ---- attic planks ----

std::string plank(const char* name, float x) {
  // The planks hang at y = 3, above the crossing volume, which reaches only to y = 1. Being
  // kinematic, they stay up until something frees them.
  return std::string(R"(, {"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 3, 0], "components": [{"type": "BoxCollider", "size": [2, 0.1, 0.3]},
           {"type": "Rigidbody", "isKinematic": true}]})";
}

TEST_F(VolumeTest, HerWalkingThroughTheAtticDropsThePlanksOnce) {
  // planka2 is deliberately pointed at "Loose", an object whose name does not match, to show that
  // the second plank is found by name and not through this field.
  load(std::string(kHer) + plank("PlankaVind", 0) + plank("PlankaVind3", 4) + plank("Loose", 8) +
       R"(, {"name": "Crossing", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
         {"type": "AudioSource"},
         {"type": "stopVetla", "planka1": "PlankaVind", "planka2": "Loose", "planka3": "PlankaVind3",
          "taBortPlanka": "plank"}]},)" +
       walker("Player", "Player") + "," + walker("Her", "vetla"));
  moveTo("Player", {0, 0, 0});
  ASSERT_NE(find("Crossing"), nullptr);  // the player does not set it off
  moveTo("Her", {0, 0, 0});
  // The volume removes itself when she crosses, so the planks can drop only once.
  EXPECT_EQ(find("Crossing"), nullptr);
  for (const char* n : {"PlankaVind", "PlankaVind3"}) {
    EXPECT_FALSE(get<Rigidbody>(n)->isKinematic) << n;
    EXPECT_EQ(obj(n)->tag(), "plankawalk") << n;
  }
  // "PlankaVind2" is not in the scene, so planka2 is left as it was.
  EXPECT_TRUE(get<Rigidbody>("Loose")->isKinematic);
  EXPECT_EQ(obj("Loose")->tag(), "Untagged");
  EXPECT_TRUE(played("plank"));
  // 1.2 s is ample for a fall of half a metre. Even if the plank lands on the two walkers at the
  // origin, whose tops are at 0.9, it ends well below 2.5.
  frames(60, 0.02f);
  EXPECT_LT(obj("PlankaVind")->transform().position().y, 2.5f);  // free bodies fall
}

// ---- voice and footsteps ----

TEST_F(VolumeTest, FootstepsPickTheFloorOrGravelSetAndStaySilentWithoutClips) {
  load(R"({"name": "Anim", "components": [{"type": "AudioSource"},
      {"type": "VetlaFootstep", "footstepVetla": ["step1"], "footstepGrusVetla": ["grus1"]}]},
    {"name": "Bare", "components": [{"type": "AudioSource"}, {"type": "VetlaFootstep"}]})");
  auto* steps = get<VetlaFootstep>("Anim");
  steps->step();
  frames(1);
  EXPECT_TRUE(played("step1"));
  steps->walkGrus = true;
  steps->step();
  frames(1);
  EXPECT_TRUE(played("grus1"));
  get<VetlaFootstep>("Bare")->step();
  frames(1);
  // The two plays are step1 and grus1, so the call on "Bare" added none.
  EXPECT_EQ(AudioService::of(engine.get())->playCount(), 2u);
}

TEST_F(VolumeTest, HerWalkClipsFootfallsCallStep) {
  // The test never calls step() itself; step1 can play only if the clip's events reach the
  // footstep component on the same object.
  load(R"({"name": "Anim", "components": [{"type": "AudioSource"},
      {"type": "Animation", "clips": ["Walk loop length 1"], "events": ["Walk 0 step", "Walk 0.5 step"]},
      {"type": "VetlaFootstep", "footstepVetla": ["step1"]}]})");
  get<Animation>("Anim")->play("Walk");
  frames(40, 0.02f);  // 0.8 s of walking: one footfall after the start
  EXPECT_TRUE(played("step1"));
}

TEST_F(VolumeTest, VoiceMuttersOnHerSourceAndLaughsAtHerPlace) {
  load(R"({"name": "Sounds", "position": [1, 2, 3], "components": [{"type": "AudioSource"},
      {"type": "VetlaSounds", "Glaugh": ["mutter1", "mutter2"], "skratt": "laugh"}]})");
  auto* voice = get<VetlaSounds>("Sounds");
  voice->startVetlaSound();
  const std::string& clip = get<AudioSource>("Sounds")->clip;
  // Either mutter may be picked, so both are accepted. No frame has run yet: the clip is set and
  // playing as soon as the call returns.
  EXPECT_TRUE(clip == "mutter1" || clip == "mutter2") << clip;
  EXPECT_TRUE(get<AudioSource>("Sounds")->isPlaying());
  voice->vetlaSkrattar();
  frames(1);
  EXPECT_TRUE(played("laugh"));
  std::vector<PlayRecord> r = AudioService::of(engine.get())->recent();
  ASSERT_FALSE(r.empty());
  // The laugh was started last, so it is the last record. It must sound in space at the object's
  // position, {1, 2, 3}.
  EXPECT_TRUE(r.back().spatial);
  EXPECT_NEAR(distance(r.back().position, {1, 2, 3}), 0, 1e-4);
}

}  // namespace
