// Enum fields: written by name in scene files and scenarios, wrong names refused with the line.
#include "engine/core/field_values.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace vetla {
// The numbers neither start at 0 nor follow one another, so storing a name's position in the table
// instead of its value would fail below: "cross" is entry 1 but must load as 7.
enum class Mood : int { Calm = 3, Cross = 7 };
inline constexpr EnumName kMoodNames[] = {{"calm", 3}, {"cross", 7}};
// The parameter has no name because its value is not read; its type alone tells this overload from
// those for other enums.
constexpr EnumNames enumNames(Mood) { return namesOf(kMoodNames); }

class moody : public Behaviour {
 public:
  Mood mood = Mood::Calm;
  std::vector<Mood> history;
  static void reflect(Fields<moody>& f) {
    f.field("mood", &moody::mood);
    f.field("history", &moody::history);
  }
};
VETLA_REGISTER(moody);
}  // namespace vetla

TEST_F(EngineTest, EnumFieldsLoadCopyAndPrintByName) {
  loadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "moody", "mood": "cross", "history": ["calm", "cross"]}]},
    {"name": "B", "components": [{"type": "moody"}]}
  ]})");
  moody* a = get<moody>("A");
  EXPECT_EQ(a->mood, Mood::Cross);
  ASSERT_EQ(a->history.size(), 2u);
  EXPECT_EQ(a->history[0], Mood::Calm);
  EXPECT_EQ(get<moody>("B")->mood, Mood::Calm);  // the default stays without a name in the file
  const TypeInfo* t = findType("moody");
  EXPECT_EQ(formatField(*t->field("mood"), a), "cross");
  // A list prints in square brackets with "; " between the names.
  EXPECT_EQ(formatField(*t->field("history"), a), "[calm; cross]");
  std::string error;
  EXPECT_TRUE(setFieldFromText(*t->field("mood"), a, "calm", error));
  EXPECT_EQ(a->mood, Mood::Calm);
  // Names match by exact case. From text, a refusal is a false return with the reason in error,
  // not an exception as in a scene load.
  EXPECT_FALSE(setFieldFromText(*t->field("mood"), a, "Calm", error));
  EXPECT_EQ(error, "expected \"calm\" or \"cross\"");
  EXPECT_EQ(a->mood, Mood::Calm);  // a refused name changes nothing
  // Calm is the member's default, so Cross is set before copying; a copy that skipped the field
  // would otherwise still pass.
  a->mood = Mood::Cross;
  GameObject* copy = instantiate(*obj("A"), {}, Quat{});
  EXPECT_EQ(copy->getComponent<moody>()->mood, Mood::Cross);
}

TEST_F(EngineTest, AWrongEnumNameNamesTheLineAndTheNamesThereAre) {
  // The line in a message counts from the start of the whole scene text. The wrapper put around
  // the component adds no newline, so a fault on the component's first line reads 1, and "mood"
  // after one newline reads 2.
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "moody",
           "mood": "grumpy"})",
       "2: field \"mood\" expects \"calm\" or \"cross\", found \"grumpy\""},
      {R"({"type": "moody", "mood": 7})", "1: field \"mood\" expects \"calm\" or \"cross\", found a number"},
      {R"({"type": "Light", "lightType": "sun"})",
       "1: field \"lightType\" expects \"point\", \"spot\" or \"directional\", found \"sun\""},
      {R"({"type": "Camera", "clearFlags": "skybox"})",
       "1: field \"clearFlags\" expects \"solid\", \"depth\" or \"nothing\", found \"skybox\""},
      {R"({"type": "TextLabel", "alignment": "centre"})",
       "1: field \"alignment\" expects \"left\", \"center\" or \"right\", found \"centre\""},
  };
  for (const Case& c : cases) {
    try {
      loadScene(std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}");
      // This records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "loaded " << c.component;
    } catch (const LoadError& e) {
      std::string want = std::string("fixture.json:") + c.message;
      EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what() << "\n  wanted: " << want;
    }
    // The cases share the name "A", and a refused load must leave no object under it.
    EXPECT_EQ(obj("A"), nullptr);
  }
}

TEST_F(EngineTest, TheEnginesOwnEnumsReadTheNamesScenesUse) {
  loadScene(R"({"objects": [{"name": "A", "components": [
    {"type": "Light", "lightType": "directional"}, {"type": "Camera", "clearFlags": "depth"},
    {"type": "TextLabel", "alignment": "right"}, {"type": "TextMesh", "alignment": "left"}]}]})");
  GameObject* a = obj("A");
  EXPECT_EQ(a->getComponent<Light>()->lightType, LightType::Directional);
  EXPECT_EQ(a->getComponent<Camera>()->clearFlags, ClearFlags::Depth);
  EXPECT_EQ(a->getComponent<TextLabel>()->alignment, TextAlignment::Right);
  EXPECT_EQ(a->getComponent<TextMesh>()->alignment, TextAlignment::Left);
  // Temporaries that no scene filled show the members' own defaults.
  EXPECT_EQ(Light{}.lightType, LightType::Point);
  EXPECT_EQ(Camera{}.clearFlags, ClearFlags::Solid);
}
