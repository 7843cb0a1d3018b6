// How a game ends and what the house puts back: the house reset over its table, the random
// places, the delayed removals, both game-over sequences step by step, both escape endings, her
// return after a knock-out with the limp body's fade, and the timed texts.
#include <set>
#include <string>

#include "daycycle/TextInactivate.h"
#include "daycycle/VetlaGoneText.h"
#include "daycycle/endings.h"
#include "daycycle/furnitureControlls.h"
#include "daycycle/placement_helpers.h"
#include "daycycle/playerDead.h"
#include "daycycle/vetlaRestart.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/animation.h"
#include "platform/gui.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Overrides playerHit to count the calls in place of the base class's own reaction, so a test can
// tell in which step the red flash comes.
class endsFlashProbe : public playerInBeartrap {
 public:
  int hits = 0;
  void playerHit() override { ++hits; }
  static void reflect(Fields<endsFlashProbe>&) {}
};
// Registered so that the scene text can name it as a component type.
VETLA_REGISTER(endsFlashProbe);

// A test that steps the game in small frames and keeps its own clock.
class EndsTest : public EngineTest {
 protected:
  // A hundredth of a second is fine enough to place a step between two checks that lie 0.1 s
  // apart.
  static constexpr float kDt = 0.01f;
  // Only runTo moves this clock. A test that steps frames directly or loads another scene has to
  // set it itself, or later times will be off.
  float now = 0;
  void SetUp() override {
    EngineTest::SetUp();
    // The sequences end by changing to the scene Menu. This small one gives them somewhere to go,
    // and its single object shows that they arrived.
    test::writeFile(dir + "/content/scenes/Menu.json",
                    R"({"name": "Menu", "objects": [{"name": "MenuMark"}]})");
    test::writeFile(dir + "/content/sounds/thud.sfx", "length 0.3\nrate 8000\nvoice sine 80\n  gain 0.3\n");
  }
  // Runs to a time on the test's clock, not for a length of time; a time already passed runs
  // nothing. The small margin absorbs the rounding of many 0.01 steps, which could otherwise add a
  // frame when the sum ends just below t.
  void runTo(float t) {
    while (now < t - 1e-4f) {
      frames(1, kDt);
      now += kDt;
    }
  }
  // False for a missing object as well as a hidden one. It reads the object's own flag, so a child
  // of a hidden parent can still count as shown.
  bool shown(const std::string& path) {
    GameObject* o = obj(path);
    return o && o->activeSelf();
  }
  bool inMenu() const { return engine->world().findPath("MenuMark") != nullptr; }
};

// ---- the house reset ---------------------------------------------------------------------------

TEST(RestorableTable, TwentySixRowsInTheResetsOrderEachReflected) {
  // name is the object's name in the house, templ the field holding its prefab and home the field
  // holding its place.
  struct Row {
    const char *name, *templ, *home;
  };
  // The row order is the order in which the reset works. The field names do not follow from the
  // object names, as LitetBordVR with bordVR or LjusstakeHallPos2 shows, so each is spelled out.
  const Row want[] = {
      {"LitetBordVR", "bordVR", "bordVRPos"},
      {"LampaVR", "lampaVR", "lampaVRPos"},
      {"TavlaVR", "TavlaVR", "TavlaVRPos"},
      {"RumBVTavla", "TavlaRumBV", "TavlaRumBVPos"},
      {"RumBVLampa", "LampaRumBV", "LampaRumBVPos"},
      {"LjusstakeHall", "LjusstakeHall", "LjusstakeHallPos"},
      {"LjusstakeHall2", "LjusstakeHall2", "LjusstakeHallPos2"},
      {"LjusstakeCellar", "LjusstakeCellar", "LjusstakeCellarPos"},
      {"LitenTavla1", "LitenTavla1", "LitenTavla1Pos"},
      {"LitenTavla2", "LitenTavla2", "LitenTavla2Pos"},
      {"LitenTavla3", "LitenTavla3", "LitenTavla3Pos"},
      {"TavlaSR1", "TavlaSR1", "TavlaSR1Pos"},
      {"ChairSR1", "ChairSR1", "ChairSR1Pos"},
      {"Galge", "Galge", "GalgePos"},
      {"LampaSR2", "LampaSR2", "LampaSR2Pos"},
      {"LitetBordSR3", "LitetBordSR3", "LitetBordSR3Pos"},
      {"TavlaSR3", "TavlaSR3", "TavlaSR3Pos"},
      {"TavlaKitchen", "TavlaKitchen", "TavlaKitchenPos"},
      {"Tallrik1", "Tallrik1", "Tallrik1Pos"},
      {"Tallrik2", "Tallrik2", "Tallrik2Pos"},
      {"Tallrik3", "Tallrik3", "Tallrik3Pos"},
      {"GallerDoor", "GallerDoor", "GallerDoorPos"},
      {"WoodenBox", "WoodenBox", "WoodenBoxPos"},
      {"Pedistal", "Pedistal", "PedistalPos"},
      {"ManikinDoll", "Manikin", "ManikinPos"},
      {"MetalCanOuthouse", "BurkOH", "BurkOHPos"},
  };
  const auto& rows = furnitureControlls::restorables();
  // Stops the test on a different length, because the loop indexes want by the rows of the table.
  ASSERT_EQ(rows.size(), std::size(want));
  // A bare instance is enough: the test compares the addresses of its members and does not read
  // them.
  furnitureControlls probe;
  const TypeInfo* info = probe.typeInfo();
  ASSERT_NE(info, nullptr);
  // Collect the member addresses. Two rows sharing a member would leave fewer than 26 entries.
  std::set<const void*> templates, homes;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_STREQ(rows[i].name, want[i].name);
    EXPECT_STREQ(rows[i].templateField, want[i].templ);
    EXPECT_STREQ(rows[i].homeField, want[i].home);
    // Each row has its own members, reachable by the field names the scene file uses.
    const FieldInfo* t = info->field(want[i].templ);
    const FieldInfo* h = info->field(want[i].home);
    ASSERT_TRUE(t && h);
    EXPECT_EQ(t->kind, FieldKind::PrefabRef);
    EXPECT_EQ(h->kind, FieldKind::ObjectRef);
    // The reflected field and the table's member pointer must lead to the same member. Otherwise
    // the scene file would fill one and the reset would read another.
    EXPECT_EQ(t->address(&probe), &(probe.*rows[i].templ));
    EXPECT_EQ(h->address(&probe), &(probe.*rows[i].home));
    templates.insert(&(probe.*rows[i].templ));
    homes.insert(&(probe.*rows[i].home));
  }
  EXPECT_EQ(templates.size(), 26u);
  EXPECT_EQ(homes.size(), 26u);
}

class ResetTest : public EndsTest {
 protected:
  // Three restorables: a lamp and a table that fell (loose copies away from home), a picture
  // that never did.
  void load(bool withLampTemplate = true) {
    // The renderer marks what was made from this prefab: the loose lamp in the scene has none, so
    // a lamp with one must be the new copy.
    writePrefab("LampaVR", R"({"name": "LampaVR", "components": [{"type": "MeshRenderer"}]})");
    writePrefab("LitetBordVR", R"({"name": "LitetBordVR"})");
    writePrefab("TavlaVR", R"({"name": "TavlaVR"})");
    writePrefab("MetalCanOuthouse", R"({"name": "MetalCanOuthouse"})");
    // Carries its own comma at the end, so leaving it out still gives valid JSON.
    std::string lamp = withLampTemplate ? R"("lampaVR": "LampaVR",)" : "";
    // The raw string needs its own delimiter because names such as LampaVR(Clone) followed by a
    // quote would end a plain one.
    loadScene(R"J({"objects": [
      {"name": "GameController", "components": [{"type": "furnitureControlls", )J" +
              lamp + R"J(
        "lampaVRPos": "Homes/lamp", "bordVR": "LitetBordVR", "bordVRPos": "Homes/table",
        "TavlaVR": "TavlaVR", "TavlaVRPos": "Homes/picture",
        "BurkOH": "MetalCanOuthouse", "BurkOHPos": "Homes/can"}]},
      {"name": "Homes", "children": [
        {"name": "lamp", "position": [1, 2, 3], "rotation": [0, 90, 0]},
        {"name": "table", "position": [4, 0, 0]}, {"name": "picture", "position": [0, 3, 0]},
        {"name": "can", "position": [9, 1, 9]}]},
      {"name": "LampaVR(Clone)", "position": [5, 0, -5]},
      {"name": "LitetBordVR(Clone)", "position": [-3, 0, 0]},
      {"name": "MetalCanOuthouse(Clone)", "position": [20, 0, 20]},
      {"name": "TavlaVR", "position": [0, 3, 0]}]})J");
  }
  furnitureControlls* reset() { return get<furnitureControlls>("GameController"); }
  // Leaves out prefab templates, which bear the same names, and objects already destroyed but
  // still in the world's list. The match is exact, so the name with (Clone) is counted apart from
  // the plain one.
  int count(const std::string& name) {
    int n = 0;
    for (GameObject* o : engine->world().objects())
      if (!o->destroyed() && !o->isTemplate() && o->name() == name) ++n;
    return n;
  }
};

TEST_F(ResetTest, AFallenLampIsBackAtHomeUnderItsOwnNameWithNoCopyLeft) {
  load();
  // The pointer is kept to show later that the picture is the very same object, not a new one of
  // the same name.
  GameObject* picture = find("TavlaVR");
  // The sequence runs up to its first wait within this call, which is why the next checks need no
  // frame.
  SequenceHandle run = reset()->startSequence(reset()->cleanUp());
  // Row 1 (the table) is replaced at once; its rename waits 0.5 s.
  EXPECT_EQ(count("LitetBordVR(Clone)"), 1);
  // The fallen table lay at x -3. One copy, now at x 4, means the old one is gone and the new one
  // stands at its home.
  EXPECT_EQ(find("LitetBordVR(Clone)")->transform().position(), Vec3(4, 0, 0));
  // The rename is due at 0.5 s, so the checks lie just before and just after it.
  runTo(0.45f);
  EXPECT_EQ(count("LitetBordVR"), 0);
  runTo(0.55f);
  EXPECT_EQ(count("LitetBordVR"), 1);
  EXPECT_EQ(count("LitetBordVR(Clone)"), 0);
  // Row 2, the lamp, at its home's place and turn.
  GameObject* lamp = find("LampaVR(Clone)");
  ASSERT_NE(lamp, nullptr);
  EXPECT_NEAR((lamp->transform().position() - Vec3(1, 2, 3)).length(), 0, 1e-4f);
  EXPECT_NEAR(lamp->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_NE(lamp->getComponent<MeshRenderer>(), nullptr);
  // The lamp's own half second began when the table's ended, so its rename comes at about 1 s.
  runTo(1.05f);
  EXPECT_EQ(count("LampaVR"), 1);
  EXPECT_EQ(count("LampaVR(Clone)"), 0);
  // The picture that never fell is the same object, and cost no wait: the can (row 26) is next.
  EXPECT_EQ(find("TavlaVR"), picture);
  EXPECT_EQ(count("MetalCanOuthouse(Clone)"), 1);
  EXPECT_EQ(find("MetalCanOuthouse(Clone)")->transform().position(), Vec3(9, 1, 9));
  // Three objects restored: 1.5 s in all.
  runTo(1.45f);
  EXPECT_TRUE(run.running());
  runTo(1.55f);
  EXPECT_FALSE(run.running());
  EXPECT_EQ(count("MetalCanOuthouse"), 1);
  EXPECT_EQ(count("MetalCanOuthouse(Clone)"), 0);
}

TEST_F(ResetTest, NothingFallenEndsAtOnce) {
  loadScene(R"({"objects": [{"name": "GameController", "components": [{"type": "furnitureControlls"}]},
    {"name": "LampaVR"}]})");
  // No loose copy means no wait in any row, so the sequence is already over when this call
  // returns.
  SequenceHandle run = reset()->startSequence(reset()->cleanUp());
  EXPECT_FALSE(run.running());
  EXPECT_EQ(count("LampaVR"), 1);
}

TEST_F(ResetTest, TwoResetsAtOnceLeaveOneCopyOfEach) {
  load();
  reset()->startSequence(reset()->cleanUp());
  // Stops in the first reset's wait, with the new table in place but still named as a copy, so the
  // second reset meets it in that state.
  runTo(0.2f);
  reset()->startSequence(reset()->cleanUp());  // her clean-up while the day end's runs
  // Far longer than the 1.5 s that one reset of three objects takes, so both are over.
  runTo(4);
  for (const char* n : {"LitetBordVR", "LampaVR", "MetalCanOuthouse", "TavlaVR"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(count(n), 1);
    EXPECT_EQ(count(std::string(n) + "(Clone)"), 0);
  }
}

// The row still clears away the fallen lamp, and the rows for the other objects go on as usual.
TEST_F(ResetTest, ARowWithoutItsTemplateRemovesTheCopyAndMakesNothing) {
  load(false);
  reset()->startSequence(reset()->cleanUp());
  runTo(2);
  EXPECT_EQ(count("LampaVR(Clone)"), 0);
  EXPECT_EQ(count("LampaVR"), 0);
  EXPECT_EQ(count("LitetBordVR"), 1);
}

// ---- placement and removal helpers -------------------------------------------------------------

TEST_F(EndsTest, RandomPlacesShowExactlyTheDrawnPlaceAndEveryPlaceComesUp) {
  // Each type draws a number from 1 up to its count of places and shows only that place. The fixed
  // seeds make the run repeatable.
  struct Case {
    const char* type;
    const char* field;
    int places;
  };
  // The field names are built from the base name and a number, so kofotPlace with three places
  // gives kofotPlace1 to kofotPlace3, pointing at P1 to P3.
  for (const Case& c : {Case{"RandomKofotPlace", "kofotPlace", 3}, Case{"RandomDunkPlace", "dunkPlace", 4}}) {
    SCOPED_TRACE(c.type);
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      std::string s =
          R"({"objects": [{"name": "Holder", "components": [{"type": ")" + std::string(c.type) + "\"";
      for (int i = 1; i <= c.places; ++i)
        s += ", \"" + std::string(c.field) + std::to_string(i) + "\": \"P" + std::to_string(i) + "\"";
      s += "}]}";
      for (int i = 1; i <= c.places; ++i)
        s += R"(, {"name": "P)" + std::to_string(i) + R"(", "active": false})";
      s += "]}";
      // Seeded before the scene is loaded, so the seed is in force whenever the component draws.
      Random::seed(seed);
      loadScene(s);
      frames(1);
      Component* b = obj("Holder")->getComponent(c.type);
      // Read by reflection because the component's type is known here only by its name.
      const int number = *static_cast<int*>(b->typeInfo()->field("number")->address(b));
      ASSERT_GE(number, 1);
      ASSERT_LE(number, c.places);
      drawn.insert(number);
      // All places start hidden; just the drawn one may be showing.
      for (int i = 1; i <= c.places; ++i) EXPECT_EQ(shown("P" + std::to_string(i)), i == number);
      frames(5);  // drawn once: later frames change nothing
      EXPECT_TRUE(shown("P" + std::to_string(number)));
    }
    // Over the forty seeds each place must have come up at least once, so neither end of the range
    // is left out.
    EXPECT_EQ(static_cast<int>(drawn.size()), c.places);
  }
}

// Each removal is looked for just before and just after its time: about 1.3 s for the object that
// removes itself, which has no time set in the scene, and 2 s for the one named in the scene.
TEST_F(EndsTest, DelayedRemovalsGoAtTheirTime) {
  loadScene(R"({"objects": [
    {"name": "Remover", "components": [{"type": "destroyObjects", "object": "Target", "timer": 2}]},
    {"name": "Target"}, {"name": "Self", "components": [{"type": "destroyInSeconds"}]},
    {"name": "Stays", "components": [{"type": "DestroyInMainScene"}]}]})");
  runTo(1.25f);
  EXPECT_NE(find("Self"), nullptr);
  runTo(1.35f);
  EXPECT_EQ(find("Self"), nullptr);
  runTo(1.95f);
  EXPECT_NE(find("Target"), nullptr);
  runTo(2.05f);
  EXPECT_EQ(find("Target"), nullptr);
  // destroyObjects removes its target and stays itself.
  EXPECT_NE(find("Remover"), nullptr);
  EXPECT_NE(find("Stays"), nullptr);  // a fixture is not the build's first scene
}

TEST_F(EndsTest, DestroyInMainSceneRemovesItsObjectInTheMenu) {
  loadScene(
      R"({"name": "Menu", "objects": [{"name": "Gone", "components": [{"type": "DestroyInMainScene"}]}]})");
  // The same component as on the object that stayed in the previous test; here the scene is called
  // Menu and has index 0.
  frames(1);
  EXPECT_EQ(activeSceneIndex(), 0);
  EXPECT_EQ(find("Gone"), nullptr);
}

// ---- the game-over sequences -------------------------------------------------------------------

std::string gameOverScene() {
  // Objects that a sequence should show start hidden and those it should hide mostly start shown,
  // so that a skipped step is noticed. The black screen starts at its full alpha of 0.5. The flash
  // probe sits on the same object as playerDead.
  return R"({"objects": [
    {"name": "GameController", "components": [{"type": "endsFlashProbe"}, {"type": "playerDead",
      "blackScreen": "blackScreenTexture", "blackScreenTexture": "blackScreenTexture", "fadeBlackSpeed": 0.5,
      "cam1": "cam1", "cam2": "cam2", "endScene2": "endScene2", "player": "Player", "vetla": "Vetla",
      "vetlaOverPlayer": "vetlaOverPlayer", "vetlaOverPlayerAnim": "vetlaOverPlayer/anim",
      "VetlaEndPos": "VetlaEndPos", "cellarDoor": "cellarDoor", "gameController": "GameController",
      "bloodscreenEnd": "bloodscreenEnd", "gameOverText": "gameOverText", "gameOverTexture": "gameOverText",
      "soundHolder": "endSoundHolder", "musicHolder": "music", "BGnoiceHolder": "bgNoise",
      "playerInBed": "playerInBed", "giljoAnimHolder": "endScene2/blade",
      "giljoSoundHolder": "endScene2/bladeSound", "vetlaAnimHolder": "endScene2/her"}]},
    {"name": "blackScreenTexture", "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0.5]}]},
    {"name": "cam1", "active": false}, {"name": "cam2", "active": false},
    {"name": "endScene2", "active": false, "children": [
      {"name": "blade", "components": [{"type": "Animation", "clips": ["giljotinOn length 0.5"]}]},
      {"name": "bladeSound", "active": false},
      {"name": "her", "components": [{"type": "Animation",
        "clips": ["VetlaLooking length 2.1", "VetlaPullGiljotin length 1.2"]}]}]},
    {"name": "Player", "active": false}, {"name": "Vetla", "position": [0, 0, -3]},
    {"name": "vetlaOverPlayer", "active": false, "children": [
      {"name": "anim", "components": [{"type": "Animation", "clips": ["VetlaEnd length 3 whenShown"]}]}]},
    {"name": "VetlaEndPos", "position": [9, 4.4, 7], "rotation": [0, 90, 0]},
    {"name": "cellarDoor"}, {"name": "bloodscreenEnd", "active": false}, {"name": "music"},
    {"name": "bgNoise"}, {"name": "playerInBed"},
    {"name": "gameOverText", "active": false, "components": [{"type": "TextLabel", "color": [0.7, 0.1, 0.1, 1]}]},
    {"name": "endSoundHolder", "active": false, "components": [{"type": "endSound", "playerEnd": "thud"}]}]})";
}

class GameOverTest : public EndsTest {
 protected:
  void SetUp() override {
    EndsTest::SetUp();
    loadScene(gameOverScene());
  }
  playerDead* dead() { return get<playerDead>("GameController"); }
  // Runs from 0 for a clear view to 0.5 for full black, so 0.25 is halfway.
  float black() { return get<OverlayImage>("blackScreenTexture")->alpha(); }
  float text() { return get<TextLabel>("gameOverText")->color.a; }
  int flashes() { return get<endsFlashProbe>("GameController")->hits; }
};

TEST_F(GameOverTest, FirstSequenceStepByStepEndsAtTheMenu) {
  // Bears the name a spawned limp body has, to show that the sequence clears away one that is
  // still lying there.
  GameObject* limp = createObject("VetlaRagdoll(Clone)");
  // Runs the set-up before returning, so the checks below see it without a frame.
  dead()->startSequence(dead()->startEndScene());
  // Step 1: the set-up, then the black screen lifts over 2 s at the editor's rate.
  EXPECT_FALSE(limp->alive() && find("VetlaRagdoll(Clone)"));
  EXPECT_TRUE(dead()->endSceneRunning);
  EXPECT_FALSE(dead()->endSceneRunning2);
  EXPECT_FALSE(shown("playerInBed"));
  EXPECT_TRUE(shown("bloodscreenEnd"));
  EXPECT_TRUE(shown("endSoundHolder"));
  EXPECT_TRUE(shown("cam1"));
  EXPECT_FALSE(shown("cellarDoor"));
  EXPECT_FALSE(shown("music"));
  EXPECT_TRUE(shown("Vetla"));
  // She is moved and turned to the VetlaEndPos marker.
  EXPECT_NEAR((obj("Vetla")->transform().position() - Vec3(9, 4.4f, 7)).length(), 0, 1e-4f);
  EXPECT_NEAR(obj("Vetla")->transform().eulerAngles().y, 90, 1e-3f);
  std::string actual;
  EXPECT_TRUE(AudioService::of(engine.get())->played("thud", actual)) << actual;
  runTo(1.0f);
  // A full fade takes 1 / fadeBlackSpeed seconds over an alpha of 0.5. At 0.5 that is 2 s, so one
  // second in half of it is left; at 2 it is half a second and at 8 an eighth.
  EXPECT_NEAR(black(), 0.25f, 0.02f);
  runTo(2.05f);
  EXPECT_LT(black(), 0.01f);
  // Steps 2-3: a second later the red flash and a fast blink to black and back.
  runTo(2.95f);
  // The screen is clear at about 2 s and the flash follows a second later, between these two
  // checks.
  EXPECT_EQ(flashes(), 0);
  runTo(3.1f);
  EXPECT_EQ(flashes(), 1);
  EXPECT_EQ(dead()->fadeBlackSpeed, 8);
  // Steps 5-7: the player is gone; at 3.3 s more the screen goes black (0.5 s) and stays 1 s.
  runTo(3.4f);
  EXPECT_FALSE(shown("Player"));
  runTo(6.5f);
  EXPECT_LT(black(), 0.03f);  // the blink's last step (a fade never writes its end level)
  runTo(7.3f);
  EXPECT_GT(black(), 0.45f);
  EXPECT_EQ(dead()->fadeBlackSpeed, 2);
  EXPECT_TRUE(shown("cam1"));
  // Step 8: the second view, lifting slowly (2 s).
  runTo(8.15f);
  EXPECT_FALSE(shown("cam1"));
  EXPECT_TRUE(shown("cam2"));
  EXPECT_EQ(dead()->fadeBlackSpeed, 0.5f);
  runTo(9.1f);
  // The second view began to lift a little after 8 s at speed 0.5, so a second later the screen is
  // again at half.
  EXPECT_NEAR(black(), 0.25f, 0.03f);
  // Steps 10-13: another blink at 12 s, then 4.1 s later she bends over him at three times speed.
  runTo(12.2f);
  EXPECT_EQ(dead()->fadeBlackSpeed, 8);
  runTo(16.3f);
  EXPECT_FALSE(shown("vetlaOverPlayer"));
  EXPECT_TRUE(shown("Vetla"));
  runTo(16.5f);
  EXPECT_TRUE(shown("vetlaOverPlayer"));
  EXPECT_FALSE(shown("Vetla"));
  auto* bend = get<Animation>("vetlaOverPlayer/anim");
  // At three times speed the 3 s clip is over in 1 s, about when the screen goes black at 17.4 s.
  EXPECT_EQ(bend->speed("VetlaEnd"), 3);
  EXPECT_TRUE(bend->isPlaying("VetlaEnd"));
  // Steps 14-16: black at 17.4 s, the text 3 s later.
  runTo(17.5f);
  // An exact comparison: here the screen is at its full level, not merely near it as after the
  // fades above.
  EXPECT_FLOAT_EQ(black(), 0.5f);
  runTo(20.3f);
  EXPECT_FALSE(shown("gameOverText"));
  runTo(20.5f);
  EXPECT_TRUE(shown("gameOverText"));
  EXPECT_FLOAT_EQ(text(), 1);
  // Steps 17-19: 4 s of text, a half-second fade of it, 3 s of black, then the menu.
  runTo(24.4f);
  EXPECT_FLOAT_EQ(text(), 1);
  runTo(24.7f);
  // The half second fade began at about 24.4 s, so only a wide range around the middle is checked.
  EXPECT_LT(text(), 0.8f);
  EXPECT_GT(text(), 0.2f);
  runTo(25.0f);
  EXPECT_FLOAT_EQ(text(), 0);
  runTo(27.8f);
  EXPECT_FALSE(inMenu());
  Time::setTimeScale(0.5f);  // whatever the time scale, the menu runs at normal speed
  // Less than 0.2 s of the wait is left when the scale is halved, so this one second covers it
  // even at half speed.
  runTo(28.8f);
  EXPECT_TRUE(inMenu());
  EXPECT_EQ(Time::timeScale(), 1);
}

// This ending has its own set-up: she and the first view are hidden and the endScene2 group is
// shown, with its own figure and blade.
TEST_F(GameOverTest, SecondSequenceStepByStepEndsAtTheMenu) {
  dead()->startSequence(dead()->startEndScene2());
  EXPECT_TRUE(dead()->endSceneRunning2);
  EXPECT_FALSE(dead()->endSceneRunning);
  EXPECT_FALSE(shown("playerInBed"));
  EXPECT_TRUE(shown("bloodscreenEnd"));
  EXPECT_FALSE(shown("bgNoise"));
  EXPECT_TRUE(shown("endScene2"));
  EXPECT_FALSE(shown("cellarDoor"));
  EXPECT_FALSE(shown("Vetla"));
  EXPECT_FALSE(shown("music"));
  EXPECT_FALSE(shown("cam1"));
  runTo(2.05f);
  EXPECT_LT(black(), 0.01f);
  EXPECT_EQ(dead()->fadeBlackSpeed, 15);
  auto* her = get<Animation>("endScene2/her");
  auto* blade = get<Animation>("endScene2/blade");
  // She looks about 9 s after the screen cleared, pulls the rope 2.1 s later.
  runTo(10.9f);
  // The screen clears at about 2 s, so her look is due near 11 s, between this check and the next.
  EXPECT_FALSE(her->isPlaying("VetlaLooking"));
  runTo(11.1f);
  EXPECT_TRUE(her->isPlaying("VetlaLooking"));
  runTo(13.0f);
  // Her look lasts 2.1 s, up to about 13.1 s. Then the pull, the blade and its sound all start
  // together.
  EXPECT_FALSE(shown("endScene2/bladeSound"));
  EXPECT_FALSE(blade->isPlaying("giljotinOn"));
  runTo(13.2f);
  EXPECT_TRUE(shown("endScene2/bladeSound"));
  EXPECT_TRUE(blade->isPlaying("giljotinOn"));
  EXPECT_TRUE(her->isPlaying("VetlaPullGiljotin"));
  // Black almost at once 0.9 s later (rate 20), the text 3 s after, the menu 7.5 s after that.
  runTo(13.95f);
  // The fade begins at about 14 s. At rate 20 it takes 1 / 20 = 0.05 s, so it is complete by the
  // next check.
  EXPECT_LT(black(), 0.01f);
  runTo(14.15f);
  EXPECT_FLOAT_EQ(black(), 0.5f);
  runTo(16.95f);
  EXPECT_FALSE(shown("gameOverText"));
  runTo(17.15f);
  EXPECT_TRUE(shown("gameOverText"));
  runTo(21.65f);
  EXPECT_FLOAT_EQ(text(), 0);
  runTo(24.4f);
  // The 7.5 s are 4 s of text, half a second of fading and 3 s of black, counted from about 17.05
  // s, so the menu is due near 24.55 s.
  EXPECT_FALSE(inMenu());
  runTo(24.7f);
  EXPECT_TRUE(inMenu());
}

TEST_F(GameOverTest, TheWayBackShowsTheBlackScreenAndHidesHer) {
  // Everything toMainMenu has to put right is wrong beforehand: the screen faint and hidden, and
  // below it the time stopped.
  get<OverlayImage>("blackScreenTexture")->setAlpha(0.1f);
  obj("blackScreenTexture")->setActive(false);
  Time::setTimeScale(0);
  dead()->toMainMenu();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(shown("blackScreenTexture"));
  EXPECT_FLOAT_EQ(black(), 0.5f);
  EXPECT_FALSE(shown("Vetla"));
  EXPECT_FALSE(inMenu());  // the change happens at the end of the frame
  frames(1);
  EXPECT_TRUE(inMenu());
}

// ---- the escape endings ------------------------------------------------------------------------

class EndingTest : public EndsTest {
 protected:
  // Takes the stored teddyInPlace value, which chooses between the two endings. It is written
  // before the scene loads because the controller picks its camera and figure as the scene starts.
  void load(int teddy) {
    Settings::setInt(keys::teddyInPlace, teddy);
    test::writeFile(dir + "/content/sounds/tune.sfx", "length 2\nrate 8000\nvoice sine 220\n  gain 0.2\n");
    loadScene(R"({"name": "EndScene", "objects": [
      {"name": "Fog", "components": [{"type": "RenderSettings", "fog": true, "fogEndDistance": 45}]},
      {"name": "EndSceneController", "components": [{"type": "startEndScene", "fadeBlackSpeed": 0.5,
        "blackScreen": "blackScreen", "vetla1": "vetla1", "vetla1Anim": "vetla1/anim", "vetla2": "vetla2",
        "cam1": "cam1", "cam2": "cam2", "vetlaAnim": "vetla1/anim/upper", "soundEffects": "soundEffects",
        "lumiraTexture": "vetla2/lumira", "fadeSpeed": 1}]},
      {"name": "cam1"}, {"name": "cam2", "active": false},
      {"name": "vetla1", "children": [{"name": "anim", "components": [
        {"type": "Animation", "clips": ["VetlaMoveCamera length 6"], "events": ["VetlaMoveCamera 0.5 play"]},
        {"type": "AudioSource", "clip": "tune", "loop": true}, {"type": "playEndMusic"}], "children": [
        {"name": "upper", "components": [{"type": "Animation", "clips": ["idle loop length 3"]}]}]}]},
      {"name": "vetla2", "active": false, "children": [{"name": "lumira", "components": [
        {"type": "MeshRenderer", "color": [0.7, 0.8, 0.9, 0.65], "shader": "Legacy Shaders/Transparent/VertexLit"}]}]},
      {"name": "soundEffects", "active": false},
      {"name": "blackScreen", "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0.5]}]}]})");
    // One frame lets the scene's behaviours start, and the clock is set to match it.
    frames(1, kDt);
    now = kDt;
  }
  startEndScene* ending() { return get<startEndScene>("EndSceneController"); }
  float black() { return get<OverlayImage>("blackScreen")->alpha(); }
  // The ghost's alpha is 0.65 as loaded; values below 0 are possible and are checked for.
  float ghost() { return get<MeshRenderer>("vetla2/lumira")->color.a; }
};

TEST_F(EndingTest, WithoutTheTeddySheComesOutAndTheFogClosesIn) {
  load(0);
  EXPECT_TRUE(shown("vetla1"));
  EXPECT_TRUE(shown("cam1"));
  EXPECT_FALSE(shown("vetla2"));
  EXPECT_FALSE(shown("cam2"));
  runTo(2.1f);
  EXPECT_FLOAT_EQ(black(), 0);
  runTo(6.9f);
  // The fog is due at about 7 s. Until then its end distance must still be the 45 of the scene.
  EXPECT_FALSE(ending()->fog);
  EXPECT_FLOAT_EQ(Rendering::fogEndDistance(), 45);
  runTo(7.2f);
  EXPECT_TRUE(ending()->fog);
  runTo(8.0f);
  // Near 8 s it has been closing in for about one second, so about 36 is left. The tolerance of
  // 0.9 allows for a tenth of a second.
  EXPECT_NEAR(Rendering::fogEndDistance(), 45 - 9 * 1.0f, 0.9f);  // 9 a second
  // Two seconds after the fog she sets off; her walk starts the end music half a second in.
  auto* walk = get<Animation>("vetla1/anim");
  auto* music = get<AudioSource>("vetla1/anim");
  runTo(8.9f);
  // She is due at about 9 s. The clip's event then calls play 0.5 s in, which is why the music is
  // looked for at 9.8 s.
  EXPECT_FALSE(walk->isPlaying("VetlaMoveCamera"));
  runTo(9.2f);
  EXPECT_TRUE(walk->isPlaying("VetlaMoveCamera"));
  EXPECT_TRUE(get<Animation>("vetla1/anim/upper")->isPlaying("idle"));
  runTo(9.8f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(shown("soundEffects"));
  runTo(10.3f);
  EXPECT_TRUE(shown("soundEffects"));
  // At 0.6 the fade to black takes 1 / 0.6, about 1.67 s, which from 10 s gives the 11.7 s named
  // below.
  EXPECT_FLOAT_EQ(ending()->fadeBlackSpeed, 0.6f);
  // The fog is all in by 12 s and stays at 0; black by 11.7 s, the menu 3 s later.
  runTo(12.1f);
  EXPECT_FALSE(ending()->fog);
  // 45 at 9 a second takes 5 s, from 7 to 12 s, and it stops at exactly 0.
  EXPECT_FLOAT_EQ(Rendering::fogEndDistance(), 0);
  EXPECT_FLOAT_EQ(black(), 0.5f);
  // The ghost's fade belongs to the ending with the teddy and must not start in this one.
  EXPECT_FALSE(ending()->lumiraFade);
  runTo(14.6f);
  EXPECT_FALSE(inMenu());
  runTo(14.9f);
  EXPECT_TRUE(inMenu());
}

TEST_F(EndingTest, WithTheTeddyTheGhostFadesAndKeepsFading) {
  load(1);
  EXPECT_TRUE(shown("vetla2"));
  EXPECT_TRUE(shown("cam2"));
  EXPECT_FALSE(shown("vetla1"));
  EXPECT_FALSE(shown("cam1"));
  runTo(6.9f);
  EXPECT_FALSE(ending()->lumiraFade);
  EXPECT_FLOAT_EQ(ghost(), 0.65f);
  runTo(7.2f);
  EXPECT_TRUE(ending()->lumiraFade);
  EXPECT_TRUE(ending()->fog);
  runTo(8.2f);
  // The fade began at about 7.1 s, so at 8.2 s it has run for 1.1 s and taken off 0.33, leaving
  // 0.32.
  EXPECT_NEAR(ghost(), 0.65f - 0.3f * 1.1f, 0.04f);  // 0.3 a second
  runTo(11.8f);
  EXPECT_FLOAT_EQ(black(), 0.5f);
  EXPECT_LT(ghost(), 0);  // nothing stops it
  // The sound effects and her walk belong to the other ending.
  EXPECT_FALSE(shown("soundEffects"));
  EXPECT_FALSE(get<Animation>("vetla1/anim")->isPlaying("VetlaMoveCamera"));
  runTo(14.9f);
  EXPECT_TRUE(inMenu());
  // Reaching the menu leaves the stored value as it was.
  EXPECT_EQ(Settings::getInt(keys::teddyInPlace), 1);
}

// ---- her return --------------------------------------------------------------------------------

class ReturnTest : public EndsTest {
 protected:
  // The difficulty is stored before loading because the restart takes its waiting time from it.
  // Her agent starts at speed 0, so the 4.3 checked later can only have been set by her return.
  void load(int difficulty) {
    Settings::setInt(keys::DiffData, difficulty);
    loadScene(R"({"objects": [
      {"name": "GameController", "components": [{"type": "vetlaRestart", "Vetla": "Vetla",
        "VetlaBody": "Vetla/Body", "VetlaStartPos1": "P1", "VetlaStartPos2": "P2", "VetlaStartPos3": "P3",
        "VetlaStartPos4": "P4"}]},
      {"name": "Vetla", "components": [{"type": "NavMeshAgent", "speed": 0},
        {"type": "EnemyAIVetla", "enabled": false, "vetlasVarSpeed": 4.3, "vetlasAnimSpeed": 2,
         "animationHolder": "Vetla/Anim"}], "children": [
        {"name": "Body", "active": false},
        {"name": "Anim", "components": [{"type": "Animation", "clips": ["Walk loop length 1"]}]}]},
      {"name": "P1", "position": [1, 0, 0]}, {"name": "P2", "position": [2, 0, 0]},
      {"name": "P3", "position": [3, 0, 0]}, {"name": "P4", "position": [4, 0, 0]}]})");
    // Her behaviour is disabled in this scene, so the test hands her the agent that the restart
    // works on.
    her()->navComponent = get<NavMeshAgent>("Vetla");
    frames(1, kDt);
    now = kDt;
  }
  vetlaRestart* restart() { return get<vetlaRestart>("GameController"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  // Puts her in the state after a knock-out, with values that differ from those her return sets,
  // such as a bastuTimer of 2 against 15, and then starts the countdown.
  void knockOut() {
    her()->hitByArrow = her()->ragdollSpawn = her()->vetlaInBastu = her()->bastuTimeOff = true;
    her()->bastuTimer = 2;
    obj("Vetla/Body")->setActive(false);
    restart()->startTimer = true;
  }
};

// Each difficulty is played from knock-out to return: 30 s on 0, 90 s on 1 and no wait on 2 and 3.
TEST_F(ReturnTest, SheIsBackAfterHerDifficultysTime) {
  struct Case {
    int difficulty;
    float seconds;
  };
  for (const Case& c : {Case{0, 30}, Case{1, 90}, Case{2, 0}, Case{3, 0}}) {
    SCOPED_TRACE(c.difficulty);
    load(c.difficulty);
    EXPECT_FLOAT_EQ(restart()->timerCount, c.seconds);
    EXPECT_FLOAT_EQ(vetlaRestart::restartSeconds(c.difficulty), c.seconds);
    knockOut();
    // Without a wait there is no moment before her return to look at.
    if (c.seconds > 0) {
      runTo(now + c.seconds - 0.1f);
      EXPECT_TRUE(her()->hitByArrow);
      EXPECT_FALSE(obj("Vetla/Body")->activeSelf());
    }
    // The target is worked out once, before the clock moves. After a wait it lies 0.05 s past the
    // return, since the step above stopped 0.1 s short.
    runTo(now + 0.15f);
    EXPECT_FALSE(restart()->startTimer);
    EXPECT_FALSE(her()->hitByArrow || her()->hitByGun || her()->bastuKilled || her()->ragdollSpawn);
    EXPECT_FALSE(her()->vetlaInBastu || her()->bastuTimeOff);
    EXPECT_EQ(her()->bastuTimer, 15);
    EXPECT_EQ(her()->bastuDoorTimer, 20);
    EXPECT_FLOAT_EQ(get<NavMeshAgent>("Vetla")->speed, 4.3f);
    EXPECT_FLOAT_EQ(get<Animation>("Vetla/Anim")->speed("Walk"), 2);
    EXPECT_TRUE(obj("Vetla")->activeSelf());
    EXPECT_TRUE(obj("Vetla/Body")->activeSelf());
    const int point = static_cast<int>(restart()->RandomNR);
    // The start points stand at x 1 to 4, so her x is the number of the point she was put on.
    EXPECT_NEAR(obj("Vetla")->transform().position().x, point, 1e-4f);
    // The timer is set again for the next knock-out.
    EXPECT_FLOAT_EQ(restart()->timerCount, c.seconds);
  }
}

TEST_F(ReturnTest, TheStartPointIsDrawnFromAllFour) {
  std::set<int> points;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random::seed(seed);
    // Difficulty 2 has no wait, so a few frames for each seed are enough.
    load(2);
    knockOut();
    runTo(now + 0.05f);
    const int p = static_cast<int>(restart()->RandomNR);
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 4);
    EXPECT_NEAR(obj("Vetla")->transform().position().x, p, 1e-4f);
    points.insert(p);
  }
  EXPECT_EQ(points.size(), 4u);
}

// The first second shows that the 90 s are really running. The flag then ends them within a few
// frames, and both the flag and the count are reset for the next time.
TEST_F(ReturnTest, AFallDeathBringsHerBackWithoutTheWait) {
  load(1);
  knockOut();
  runTo(1);
  EXPECT_TRUE(her()->hitByArrow);
  restart()->playerFallDead = true;
  runTo(1.05f);
  EXPECT_FALSE(her()->hitByArrow);
  EXPECT_FALSE(restart()->playerFallDead);
  EXPECT_FLOAT_EQ(restart()->timerCount, 90);
}

class RagdollTest : public EndsTest {
 protected:
  void load(int difficulty) {
    Settings::setInt(keys::DiffData, difficulty);
    // The body lies for fadeStartTime, here 2 s, and then fades for timerCount, here 1 s. Only the
    // dress and the hair have renderers to fade; the other parts are plain objects that get
    // hidden.
    loadScene(R"J({"objects": [
      {"name": "GameController", "components": [{"type": "vetlaRestart"}]},
      {"name": "VetlaRagdoll(Clone)", "components": [{"type": "RagdollFade", "fadeStartTime": 2, "timerCount": 1,
        "rend": "Dress", "ragdollTexture": "Dress", "leg1Texture": "Leg1", "leg2Texture": "Leg2", "Hair": "Hair",
        "Eyes": "Eyes", "Tand": "Tand", "Bat": "Bat"}], "children": [
        {"name": "Dress", "components": [{"type": "MeshRenderer", "color": [0.1, 0.1, 0.1, 1]}]},
        {"name": "Hair", "components": [{"type": "MeshRenderer", "color": [0.6, 0.6, 0.6, 1]}]},
        {"name": "Leg1"}, {"name": "Leg2"}, {"name": "Eyes"}, {"name": "Tand"}, {"name": "Bat"}]}]})J");
  }
  GameObject* body() { return find("VetlaRagdoll(Clone)"); }
  vetlaRestart* restart() { return get<vetlaRestart>("GameController"); }
};

TEST_F(RagdollTest, TheBodyLiesFadesAndHandsOverToTheRestart) {
  load(0);
  runTo(1.95f);
  auto* fade = body()->getComponent<RagdollFade>();
  EXPECT_FALSE(fade->ragdollFade);
  EXPECT_TRUE(obj("VetlaRagdoll(Clone)/Bat")->activeSelf());
  // The scene text does not name the controller, so the body has found it by itself.
  EXPECT_EQ(fade->gameController.get(), find("GameController"));
  runTo(2.5f);
  EXPECT_TRUE(fade->ragdollFade);
  for (const char* part : {"Bat", "Eyes", "Tand", "Leg1", "Leg2"})
    EXPECT_FALSE(obj(std::string("VetlaRagdoll(Clone)/") + part)->activeSelf()) << part;
  auto* dress = get<MeshRenderer>("VetlaRagdoll(Clone)/Dress");
  // The dress must have a transparent shader in use, or its falling alpha would not be visible.
  EXPECT_TRUE(dress->shaderInUse().transparent());
  // Half a second into the fade at 0.2 a second leaves 0.9.
  EXPECT_NEAR(dress->color.a, 1 - 0.2f * 0.5f, 0.02f);
  EXPECT_NEAR(get<MeshRenderer>("VetlaRagdoll(Clone)/Hair")->color.a, 1 - 0.2f * 0.5f, 0.02f);
  EXPECT_FALSE(restart()->startTimer);
  runTo(3.05f);
  // The body goes when its one second is up, with an alpha of about 0.8 left, so the end depends
  // on the timer and not on the fade reaching 0.
  EXPECT_EQ(body(), nullptr);
  // Still false during the fade: her waiting time starts only when the body is gone.
  EXPECT_TRUE(restart()->startTimer);
}

TEST_F(RagdollTest, OnExtremeItLiesFifteenSeconds) {
  load(3);
  // The scene still asks for 2 s; the difficulty replaces this with 15.
  runTo(14.9f);
  EXPECT_FALSE(body()->getComponent<RagdollFade>()->ragdollFade);
  runTo(15.1f);
  EXPECT_TRUE(body()->getComponent<RagdollFade>()->ragdollFade);
}

TEST_F(RagdollTest, AFallDeathFadesItAtOnce) {
  load(0);
  runTo(0.5f);
  restart()->playerFallDead = true;
  // The fade would be due at 2 s, but the flag starts it within a tenth of a second. Its own
  // second still runs, so the body is gone by 1.7 s.
  runTo(0.6f);
  ASSERT_NE(body(), nullptr);
  EXPECT_TRUE(body()->getComponent<RagdollFade>()->ragdollFade);
  runTo(1.7f);
  EXPECT_EQ(body(), nullptr);
}

// The spawner is replaced by the body: the copy appears where the spawner stood and the spawner is
// removed. The prefab's object name with (Clone) added is the name the other tests look for.
TEST_F(EndsTest, SpawnRagdollLaysTheBodyFiveSecondsLaterInItsPlace) {
  writePrefab("vetlaRagdoll", R"({"name": "VetlaRagdoll"})");
  loadScene(R"({"objects": [{"name": "Spawner", "position": [2, 0, 3],
    "components": [{"type": "spawnRagdoll", "vetlaRagdoll": "vetlaRagdoll"}]}]})");
  runTo(4.9f);
  EXPECT_EQ(find("VetlaRagdoll(Clone)"), nullptr);
  EXPECT_NE(find("Spawner"), nullptr);
  runTo(5.1f);
  ASSERT_NE(find("VetlaRagdoll(Clone)"), nullptr);
  EXPECT_EQ(find("VetlaRagdoll(Clone)")->transform().position(), Vec3(2, 0, 3));
  EXPECT_EQ(find("Spawner"), nullptr);
}

// ---- timed texts -------------------------------------------------------------------------------

TEST_F(EndsTest, AMessageShowsFiveSecondsFromItsFirstRequest) {
  // As in the house: the behaviour on the text's own object, which stays shown; its label is
  // what goes on and off (a hidden object would run no behaviour, and the text never show).
  loadScene(R"({"objects": [{"name": "Msg", "components": [{"type": "TextLabel", "enabled": false},
    {"type": "VetlaGoneText", "text": "Msg"}]}]})");
  auto* msg = get<VetlaGoneText>("Msg");
  // Needs both the label and its object to be on, so it would also notice if the wrong one of the
  // two were switched.
  auto on = [this] { return get<TextLabel>("Msg")->isEnabled() && shown("Msg"); };
  frames(1, kDt);
  EXPECT_FALSE(on());
  msg->textOnOff = true;
  // The clock starts at the request, so the times below are seconds of showing.
  now = 0;
  runTo(0.05f);
  EXPECT_TRUE(on());
  runTo(2);
  msg->textOnOff = true;  // a second request while it shows only keeps it on
  // The five seconds count from the first request. Had the one at 2 s begun a new count, the text
  // would still be on at 5.1 s.
  runTo(4.95f);
  EXPECT_TRUE(on());
  runTo(5.1f);
  EXPECT_FALSE(on());
  EXPECT_TRUE(shown("Msg"));
  EXPECT_FALSE(msg->textOnOff);
  EXPECT_FLOAT_EQ(msg->timer, 0);
  runTo(7);
  EXPECT_FALSE(on());
  // A new request later shows it for another five seconds.
  msg->textOnOff = true;
  // This request came at 7 s, so the text is due to go at 12 s.
  runTo(11.9f);
  EXPECT_TRUE(on());
  runTo(12.2f);
  EXPECT_FALSE(on());
}

// Here the text field points at another object that starts hidden and carries an image instead of
// a label, so both the object and the image have to come on.
TEST_F(EndsTest, AMessageOnAHiddenObjectElsewhereIsShownAndItsImageSwitched) {
  loadScene(R"({"objects": [{"name": "Msg", "components": [{"type": "VetlaGoneText", "text": "Image"}]},
    {"name": "Image", "active": false, "components": [{"type": "OverlayImage"}]}]})");
  get<VetlaGoneText>("Msg")->textOnOff = true;
  runTo(0.05f);
  EXPECT_TRUE(get<OverlayImage>("Image")->shown());
  runTo(5.1f);
  EXPECT_FALSE(get<OverlayImage>("Image")->shown());
}

// Both types run the same way and differ in their start height. The scene places the hint at y 3,
// so a y near 14 must come from the component, while x and z keep the scene's values.
TEST_F(EndsTest, HintTextsRunThreeSecondsFromTheirStartHeightEachShowing) {
  struct Case {
    const char* type;
    float height;
  };
  for (const Case& c : {Case{"TextInactivate", 14.15f}, Case{"TextInactive2", 14.27f}}) {
    SCOPED_TRACE(c.type);
    loadScene(std::string(R"({"objects": [{"name": "Hint", "active": false, "position": [0.2, 3, 0.7],
      "components": [{"type": ")") +
              c.type + R"("}]}]})");
    now = 0;
    obj("Hint")->setActive(true);
    runTo(0.02f);
    // Fetched by the one type for both cases, which works because TextInactive2 is found as a
    // TextInactivate too.
    auto* run = obj("Hint")->getComponent<TextInactivate>();
    EXPECT_TRUE(run->travelDown);
    Vec3 p = obj("Hint")->transform().localPosition();
    // Two frames have run, each lowering the text by 0.001.
    EXPECT_NEAR(p.y, c.height - 0.001f * 2, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, 0.2f);
    EXPECT_FLOAT_EQ(p.z, 0.7f);
    runTo(2.95f);
    EXPECT_TRUE(shown("Hint"));
    EXPECT_LT(obj("Hint")->transform().localPosition().y, c.height - 0.2f);
    runTo(3.05f);
    EXPECT_FALSE(shown("Hint"));
    EXPECT_FALSE(run->travelDown);
    EXPECT_FLOAT_EQ(run->timer, 3);
    // The height is put back when the hint hides, so the next showing does not go on from the
    // lower place.
    EXPECT_FLOAT_EQ(obj("Hint")->transform().localPosition().y, c.height);
    // Shown again by whoever shows it: the run starts from the start height again.
    obj("Hint")->setActive(true);
    run->travelDown = true;
    runTo(3.5f);
    // From 3.05 to 3.5 s are 45 frames, so the text is about 0.045 below its start again.
    EXPECT_NEAR(obj("Hint")->transform().localPosition().y, c.height - 0.001f * 45, 0.002f);
    runTo(6.1f);
    EXPECT_FALSE(shown("Hint"));
  }
}

TEST_F(EndsTest, DestroyTextGoesAfterThreeSecondsAndFadeTextFadesAfterTwo) {
  loadScene(R"({"objects": [{"name": "Gone", "components": [{"type": "DestroyText"}]},
    {"name": "Fader", "components": [{"type": "fadeText1", "text": "Label", "fadeTextSpeed": 2}]},
    {"name": "Label", "components": [{"type": "TextLabel", "color": [1, 1, 1, 1]}]},
    {"name": "Fader2", "components": [{"type": "fadeText1", "text": "Image", "fadeTextSpeed": 1}]},
    {"name": "Image", "components": [{"type": "OverlayImage", "color": [0, 0, 0, 0.5]}]}]})");
  // Just before the two second wait ends, both texts still have the alpha from the scene.
  runTo(1.95f);
  EXPECT_FLOAT_EQ(get<TextLabel>("Label")->color.a, 1);
  EXPECT_FLOAT_EQ(get<OverlayImage>("Image")->alpha(), 0.5f);
  runTo(2.27f);
  // At speed 2 the alpha falls from 1 to 0 in half a second, so about a quarter second in it is
  // near 0.5. The image at speed 1 has lost only a quarter by then.
  EXPECT_NEAR(get<TextLabel>("Label")->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(get<OverlayImage>("Image")->alpha(), 0.75f, 0.05f);  // from 1, as written
  runTo(2.6f);
  EXPECT_LT(get<TextLabel>("Label")->color.a, 0.03f);
  runTo(2.95f);
  EXPECT_NE(find("Gone"), nullptr);
  runTo(3.05f);
  EXPECT_EQ(find("Gone"), nullptr);
  // At speed 1 the image needs a full second after the wait, so it is nearly gone at about 3 s.
  EXPECT_LT(get<OverlayImage>("Image")->alpha(), 0.03f);
}

}  // namespace
