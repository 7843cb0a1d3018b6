// The noise marker protocol and the fall-noise family on a small room: a floor, her, and loose
// objects that land on it.
#include "noise/noise_marker.h"

#include <ostream>
#include <string>

#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "noise/fall_noise.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// A source that makes a noise when told to, at its own place.
class noiseProbe : public Behaviour {
 public:
  // The three names below are the JSON keys the scenes use, so renaming one here breaks the scene
  // strings further down.
  Prefab spawnObject;
  Ref<GameObject> Vetla;
  bool stopping = false;
  // Inverted in fire(): the default false asks for her search timer to be reset, true leaves it
  // running.
  bool keepTimer = false;
  // The noise is built from the fields as they stand at the call, so a test sets stopping or
  // keepTimer first. The tests look for the marker straight after fire() with no frame between, so
  // the first part of the sequence has to run inside startSequence.
  void fire() {
    noise::Noise n;
    n.vetla = Vetla.get();
    n.spawnObject = spawnObject;
    n.position = transform().position();
    n.sound = "thud";
    n.variant = stopping ? noise::Variant::Stopping : noise::Variant::Marker;
    n.resetSearchTimer = !keepTimer;
    startSequence(noise::makeNoise(*this, n));
  }
  // These strings are the JSON keys the scenes use, so renaming one here breaks the scene text
  // further down.
  static void reflect(Fields<noiseProbe>& f) {
    f.field("spawnObject", &noiseProbe::spawnObject);
    f.field("Vetla", &noiseProbe::Vetla);
    f.field("stopping", &noiseProbe::stopping);
    f.field("keepTimer", &noiseProbe::keepTimer);
    f.op("fire", &noiseProbe::fire);
  }
};
VETLA_REGISTER(noiseProbe);

// The floor box is 1 high and centred at y -0.5, so its top lies at y 0. Its tag is what the fall
// behaviours look for. There are no outer brackets, because room() supplies them.
const char* kRoom = R"(
  {"name": "Floor", "tag": "golv", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "VetlaParent", "position": [10, 0, 10], "components": [{"type": "EnemyAIVetla", "enabled": false}]})";

class NoiseTest : public EngineTest {
 protected:
  // The sounds and the prefab must be on disk before room() loads a scene whose objects name them.
  void SetUp() override {
    EngineTest::SetUp();
    test::writeFile(dir + "/content/sounds/thud.sfx", "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
    test::writeFile(dir + "/content/sounds/thud2.sfx", "length 0.2\nrate 8000\nvoice sine 200\n  gain 0.3\n");
    writePrefab("TempNavObjects", R"({"name": "TempNavObjects", "tag": "noiseobject"})");
  }
  // The extra objects are pasted straight after the last object of kRoom, so a non-empty string
  // has to begin with a comma.
  void room(const std::string& extra) { loadScene(std::string(R"({"objects": [)") + kRoom + extra + "]}"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("VetlaParent"); }
  GameObject* marker() { return find(noise::kMarkerName); }
  GameObject* oldMarker() { return find(noise::kOldMarkerName); }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // Counts frames of a sixtieth of a second. Adding a half rounds to the nearest frame, so 0.45 s
  // is 27 frames even if the float product lands just under 27.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// The two sources stand at x 1 and x -3, so a marker's x alone tells whose noise it belongs to.
const char* kTwoSources = R"(,
  {"name": "A", "position": [1, 0, 0], "components": [{"type": "noiseProbe", "spawnObject": "TempNavObjects", "Vetla": "VetlaParent"}]},
  {"name": "B", "position": [-3, 0, 2], "components": [{"type": "noiseProbe", "spawnObject": "TempNavObjects", "Vetla": "VetlaParent"}]})";

TEST_F(NoiseTest, ASecondNoiseMovesTheMarkerAndTheOldOneGoesHalfASecondLater) {
  room(kTwoSources);
  frames(1);
  // Her search state is set to non-default values first, otherwise the checks after the noise
  // could pass without anything being reset.
  her()->timerSearch = 3;
  her()->VetlaSearching = her()->startTimerSearch = true;
  get<noiseProbe>("A")->fire();
  ASSERT_TRUE(marker());
  EXPECT_TRUE(her()->vetlaHearObject);
  EXPECT_FALSE(her()->VetlaSearching);
  EXPECT_FALSE(her()->startTimerSearch);
  EXPECT_EQ(her()->timerSearch, 0);
  EXPECT_TRUE(played("thud"));

  seconds(0.2f);
  get<noiseProbe>("B")->fire();
  ASSERT_TRUE(marker());
  EXPECT_NEAR(marker()->transform().position().x, -3, 1e-4);  // she goes to the newest spot
  ASSERT_TRUE(oldMarker());
  EXPECT_NEAR(oldMarker()->transform().position().x, 1, 1e-4);
  // The current and the replaced marker come from the same prefab and share its tag, so a count of
  // two shows that nothing extra was spawned.
  EXPECT_EQ(findAllWithTag("noiseobject").size(), 2u);

  // The half second runs from the second noise: 27 frames are still inside it, and the 6 frames
  // that follow bring it to 0.55 s.
  seconds(0.45f);
  EXPECT_TRUE(oldMarker());
  seconds(0.1f);
  EXPECT_FALSE(oldMarker());
  ASSERT_TRUE(marker());
  EXPECT_NEAR(marker()->transform().position().x, -3, 1e-4);
}

TEST_F(NoiseTest, AStaleOldMarkerIsRemovedAtOnce) {
  struct Case {
    bool stopping;
    bool newMarker;
    bool sound;
  };
  // One engine serves both cases, and the second expects silence after the first was heard, so the
  // order also shows that a sound does not carry over.
  for (Case c : {Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(c.stopping ? "stopping variant" : "marker variant");
    room(kTwoSources);
    frames(1);
    // An object is given the old marker's name by hand while no current marker exists, which is
    // the state a replaced marker would leave if its removal never ran.
    instantiate(loadPrefab("TempNavObjects"), {5, 0, 5}, {})->setName(noise::kOldMarkerName);
    get<noiseProbe>("A")->stopping = c.stopping;
    get<noiseProbe>("A")->fire();
    EXPECT_FALSE(oldMarker());  // in the same frame, no half-second grace
    // With no live marker to replace, the stopping variant only clears the stale one and alerts
    // her: no new marker and no sound.
    EXPECT_EQ(marker() != nullptr, c.newMarker);
    EXPECT_TRUE(her()->vetlaHearObject);
    frames(1);
    EXPECT_EQ(played("thud"), c.sound);
  }
}

TEST_F(NoiseTest, TheStoppingVariantStillReplacesALiveMarker) {
  room(kTwoSources);
  frames(1);
  get<noiseProbe>("A")->fire();
  // Only B is switched to the stopping variant. A's marker is live this time, so B's noise takes
  // the replacing path and puts a marker of its own at x -3.
  get<noiseProbe>("B")->stopping = true;
  get<noiseProbe>("B")->fire();
  ASSERT_TRUE(marker());
  EXPECT_NEAR(marker()->transform().position().x, -3, 1e-4);
  EXPECT_TRUE(oldMarker());
}

TEST_F(NoiseTest, NoisesInOneFrameLeaveTheLastOneAsTheMarker) {
  room(kTwoSources);
  frames(1);
  get<noiseProbe>("A")->fire();
  get<noiseProbe>("B")->fire();
  // The third noise comes from A again, so x 1 can only be right if the last call won over B's
  // marker at x -3.
  get<noiseProbe>("A")->fire();
  ASSERT_TRUE(marker());
  EXPECT_NEAR(marker()->transform().position().x, 1, 1e-4);
  seconds(0.6f);
  EXPECT_FALSE(oldMarker());  // both replaced markers went
  // Replaced markers share one name and find() returns a single object, so the tag count is what
  // proves that both are gone and only the current one is left.
  EXPECT_EQ(findAllWithTag("noiseobject").size(), 1u);
}

TEST_F(NoiseTest, AHearingVolumeKeepsHerSearchTimer) {
  room(kTwoSources);
  frames(1);
  her()->timerSearch = 4;
  // Makes resetSearchTimer false, so her timer must stay at 4 while the hearing flag is still
  // raised.
  get<noiseProbe>("A")->keepTimer = true;
  get<noiseProbe>("A")->fire();
  EXPECT_EQ(her()->timerSearch, 4);
  EXPECT_TRUE(her()->vetlaHearObject);
}

TEST_F(NoiseTest, WithoutATemplateOrHerTheNoiseIsHarmless) {
  // The probe's JSON gives neither a prefab nor a target, so fire() passes an empty template and a
  // null pointer for her.
  room(R"(, {"name": "A", "components": [{"type": "noiseProbe"}]})");
  frames(1);
  get<noiseProbe>("A")->fire();
  // 40 frames are about 0.67 s, long enough for the delayed half-second removal to have its turn
  // as well.
  frames(40);
  EXPECT_FALSE(marker());
  EXPECT_FALSE(her()->vetlaHearObject);
}

// ---- the fall family ----

// A vase held above the floor; its trigger volume hangs just below it.
std::string vase(const std::string& type, const std::string& extra = "") {
  // The box's underside starts at 1.5 - 0.15 = 1.35 and the trigger's at 1.4 - 0.1 = 1.3, so the
  // trigger reaches a surface 0.05 before the box rests on it. objectsFallFloorTavla takes a list
  // of sounds, the others a single name. The extra text lands inside the behaviour's own JSON
  // object and needs a leading comma.
  return R"(, {"name": "Vase", "position": [2, 1.5, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}],
     "children": [{"name": "FallTrigger", "position": [0, -0.1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.35, 0.2, 0.35]},
      {"type": ")" +
         type + R"(", "spawnObject": "TempNavObjects", "ParentObject": "Vase", "ObjectLjud": )" +
         (type == "objectsFallFloorTavla" ? std::string(R"(["thud", "thud2"])") : std::string(R"("thud")")) +
         extra + "}]}]}";
}

struct FallCase {
  const char* type;
  // True when a later landing makes no further noise.
  bool once;
  float settle;          // seconds from the landing until it is renamed
  bool kinematicAtOnce;  // stops dead on landing
  bool destroyed;        // goes 10 s after the settle
};

// GoogleTest finds this by overload and prints the type name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.type; }

class FallFamily : public NoiseTest, public ::testing::WithParamInterface<FallCase> {
 protected:
  GameObject* vaseObj() {
    // Settling renames the vase, so both names are tried. Null means it has been destroyed, which
    // the destroyed cases rely on.
    for (const char* n : {"Vase", "Vase(Clone)"})
      if (GameObject* o = find(n)) return o;
    return nullptr;
  }
  // Looks the behaviour up by its base class, so one accessor serves all the parameter types. It
  // must not be called once the vase is gone.
  fallNoiseBase* member() { return vaseObj()->findChild("FallTrigger")->getComponent<fallNoiseBase>(); }
  // Lets the vase fall until its noise; the seconds it took.
  float dropUntilNoise() {
    vaseObj()->getComponent<Rigidbody>()->setKinematic(false);
    for (int i = 0; i < 180; ++i) {
      frames(1);
      if (marker()) return i / 60.0f;
    }
    // ADD_FAILURE records the failure but lets the test run on, so a caller that needs the marker
    // still has to check for it.
    ADD_FAILURE() << "no noise within 3 s";
    return 0;
  }
};

TEST_P(FallFamily, LandingMakesTheNoiseThenSettles) {
  const FallCase c = GetParam();
  room(vase(c.type));
  frames(2);
  dropUntilNoise();
  ASSERT_TRUE(marker());
  EXPECT_LT(distance(marker()->transform().position(), Vec3{2, 0, 0}), 0.6f);  // at the vase
  EXPECT_TRUE(her()->vetlaHearObject);
  EXPECT_TRUE(member()->touchGround);
  auto* body = vaseObj()->getComponent<Rigidbody>();
  frames(1);
  EXPECT_EQ(body->isKinematic, c.kinematicAtOnce);
  if (c.kinematicAtOnce) {
    EXPECT_FALSE(member()->gameObject().getComponent<Collider>()->enabled);
  }

  // Stops about 0.1 s short of the settle, then steps 0.15 s over it, so a settle that comes too
  // early or too late is caught.
  seconds(c.settle - 0.1f);
  EXPECT_EQ(vaseObj()->name(), "Vase");
  seconds(0.15f);
  EXPECT_EQ(vaseObj()->name(), "Vase(Clone)");  // the day's reset knows it by this name
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(vaseObj()->getComponent<BoxCollider>()->enabled);

  if (c.destroyed) {
    // The settle is already some 0.07 s past, so 9.9 s more stays just under ten seconds and the
    // next 0.2 s goes over.
    seconds(9.9f);
    EXPECT_TRUE(vaseObj());
    seconds(0.2f);
    EXPECT_FALSE(vaseObj());
  }
}

TEST_P(FallFamily, ASecondLandingTheSameDayIsHeardUnlessItFiresOnce) {
  const FallCase c = GetParam();
  room(vase(c.type));
  frames(2);
  dropUntilNoise();
  // Long enough for the settle and for the half-second life of a replaced marker. Removing the
  // marker and clearing her flag afterwards means that whatever appears next comes from the second
  // landing.
  seconds(c.settle + 0.6f);
  destroy(marker());
  frames(1);
  her()->vetlaHearObject = false;
  // Picked up and dropped again: the settle left the trigger off, so knock straight on the floor.
  member()->onTriggerEnter(*get<Collider>("Floor"));
  EXPECT_EQ(marker() != nullptr, !c.once);
  EXPECT_EQ(her()->vetlaHearObject, !c.once);
  // A second settle would have had time to rename the vase again. The destroyed type still exists
  // here: about 3.6 + 3.2 = 6.8 s have passed and it goes at 3 + 10 = 13 s.
  seconds(c.settle + 0.2f);
  EXPECT_EQ(vaseObj()->name(), "Vase(Clone)");  // renamed once, not twice
}

// The suffix of each test name is the type name, which works because GoogleTest needs these to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Members, FallFamily,
                         ::testing::Values(FallCase{"objectFallFloor", true, 5.0f, true, false},
                                           FallCase{"ObjectFallFloorDestroys", true, 3.0f, true, true},
                                           FallCase{"ObjectFallFloorMultiple", false, 5.0f, true, false},
                                           FallCase{"ljusstakeFallFloar", false, 3.0f, true, false},
                                           FallCase{"objectsFallFloorTavla", false, 6.0f, false, false}),
                         [](const auto& member) { return std::string(member.param.type); });

TEST_F(NoiseTest, OnlyTheFloorMakesAFallNoise) {
  room(vase("objectFallFloor") + R"(,
    {"name": "Shelf", "tag": "Untagged", "position": [2, 0.8, 0], "components": [{"type": "BoxCollider", "size": [1, 0.1, 1]}]})");
  // The shelf's top is at y 0.85, so the vase lands on it and its trigger dips into an untagged
  // collider without reaching the floor.
  frames(2);
  get<Rigidbody>("Vase")->setKinematic(false);
  seconds(1.5f);
  EXPECT_FALSE(marker());  // it rests on the shelf
  EXPECT_FALSE(get<objectFallFloor>("Vase/FallTrigger")->touchGround);
  EXPECT_EQ(obj("Vase")->name(), "Vase");
  EXPECT_FALSE(get<Rigidbody>("Vase")->isKinematic);
}

TEST_F(NoiseTest, TheLookUpsAtStartFindHerAndTheResetPoint) {
  room(vase("objectFallFloor") + R"(, {"name": "ObjectResetPoint", "position": [0, 3, 0]})");
  frames(2);
  // vase() sets neither of these two references, so the behaviour must have found both objects
  // itself within the first two frames.
  auto* m = get<objectFallFloor>("Vase/FallTrigger");
  EXPECT_EQ(m->Vetla.get(), obj("VetlaParent"));
  EXPECT_EQ(m->objectResetPos.get(), obj("ObjectResetPoint"));
}

// The box and the planks: heard on each landing; two seconds after a noise the player walks
// through them instead of kicking them about.
TEST_F(NoiseTest, TheBoxStopsBumpingThePlayerTwoSecondsAfterItsNoise) {
  for (const char* type : {"KartongMakeSound", "PlanksMakesSound"}) {
    SCOPED_TRACE(type);
    room(vase(type) + R"(, {"name": "Player", "tag": "Player", "position": [6, 1.4, 0],
      "components": [{"type": "CharacterController", "height": 2, "radius": 0.4}]})");
    frames(2);
    auto* m = obj("Vase/FallTrigger")->getComponent<fallNoiseBase>();
    auto* player = get<CharacterController>("Player");
    auto* box = get<BoxCollider>("Vase");
    // The player stands four units away, so the trigger callback is called by hand rather than by
    // walking him into the volume.
    m->onTriggerEnter(*player);  // before any noise it is still solid to him
    EXPECT_FALSE(Physics::isIgnoringCollision(*box, *player));

    m->onTriggerEnter(*get<Collider>("Floor"));
    EXPECT_TRUE(marker());
    // 1.9 s and then 0.2 s straddle the two-second delay before haveMakedSound turns true and
    // contact with the player starts to be ignored.
    seconds(1.9f);
    EXPECT_FALSE(m->haveMakedSound);
    seconds(0.2f);
    EXPECT_TRUE(m->haveMakedSound);
    m->onTriggerEnter(*player);
    EXPECT_TRUE(Physics::isIgnoringCollision(*box, *player));

    destroy(marker());
    seconds(0.6f);
    m->onTriggerEnter(*get<Collider>("Floor"));  // each landing is heard
    EXPECT_TRUE(marker());
    EXPECT_EQ(obj("Vase")->name(), "Vase");  // never settles
  }
}

TEST_F(NoiseTest, ACarriedItemOutOfTheHouseComesBack) {
  room(vase("HandObjectFalls") + R"(, {"name": "ObjectResetPoint", "position": [0, 3, 1]},
    {"name": "Outside", "tag": "resetfloor", "position": [30, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]},
    {"name": "Gravel", "tag": "grus", "position": [-30, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})");
  frames(2);
  auto* m = get<HandObjectFalls>("Vase/FallTrigger");
  // Touching the resetfloor tag moves the whole vase, the trigger's parent, to the reset point and
  // makes no noise.
  m->onTriggerEnter(*get<Collider>("Outside"));
  EXPECT_LT(distance(obj("Vase")->transform().position(), Vec3{0, 3, 1}), 1e-4f);
  EXPECT_FALSE(marker());
  m->onTriggerEnter(*get<Collider>("Gravel"));
  EXPECT_FALSE(marker());  // gravel is not its floor
  m->onTriggerEnter(*get<Collider>("Floor"));
  m->onTriggerEnter(*get<Collider>("Floor"));
  EXPECT_TRUE(marker());
  EXPECT_TRUE(oldMarker());  // every landing is a new noise
}

TEST_F(NoiseTest, ANoisyObjectOnGravelStopsAndItsBehaviourGoes) {
  room(vase("noiceObjectFalls") + R"(,
    {"name": "Gravel", "tag": "grus", "position": [-30, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})");
  frames(2);
  // The body is set moving first, so the kinematic state checked below can only come from the
  // landing.
  get<Rigidbody>("Vase")->setKinematic(false);
  get<noiceObjectFalls>("Vase/FallTrigger")->onTriggerEnter(*get<Collider>("Gravel"));
  EXPECT_TRUE(marker());
  EXPECT_TRUE(get<Rigidbody>("Vase")->isKinematic);
  seconds(4.9f);
  EXPECT_TRUE(get<noiceObjectFalls>("Vase/FallTrigger"));
  seconds(0.2f);
  EXPECT_FALSE(get<noiceObjectFalls>("Vase/FallTrigger"));
  EXPECT_TRUE(obj("Vase"));  // only the behaviour goes
}

}  // namespace
