/*
 * Feeds scene texts to the loader and checks either the error or the objects that come out. A
 * malformed text is refused whole, with a LoadError that gives the file, the line and what was
 * expected; a reference that finds no target is milder, leaving the field empty with a warning in
 * the log. The valid scenes fill the probe component's fields and then read them back from the
 * live object. Prefabs are written before the scene that names them is loaded.
 */
#include "engine/core/field_values.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

TEST_F(EngineTest, MalformedFilesNameTheFileTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    // The line is one more than the number of newlines before the fault. An unterminated comment
    // reports the line it opens on, not the end of the text. A value can be a good number and
    // still be refused by its field: 3e9 is beyond a 32-bit int, whose largest value is
    // 2147483647, and 1e39 is beyond a float, which ends near 3.4e38.
    const char* message;  // after "fixture.json:"
  } cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "2: expected a quoted key"},
      {"{\"objects\": [\n\n  {\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}",
       "3: unknown component type \"Nope\""},
      {"{\"objects\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"probe\",\n \"tiks\": 1}]}]}",
       "3: component \"probe\" has no field \"tiks\""},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"probe\",\n\n \"ticks\": \"x\"}]}]}",
       "3: field \"ticks\" expects a whole number, found a string"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"probe\",\n \"offset\": [1, 2]}]}]}",
       "2: field \"offset\" expects [x, y, z]"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"probe\",\n \"numbers\": [1, 2.5]}]}]}",
       "2: field \"numbers[1]\" expects a whole number"},
      {"{\"objects\": [\n{\"name\": \"A\", \"layer\": 40}]}",
       "2: \"layer\" expects a whole number from 0 to 31"},
      {"{\"objects\": [\n{\"nam\": \"A\"}]}", "2: unknown object key \"nam\""},
      {"{\"objects\": [\n/* open comment\n", "2: unterminated comment"},
      {"{\"objects\": [], \"objects\": []}", "1: duplicate key \"objects\""},
      // Numbers a field cannot hold, which once became undefined casts or infinities.
      {"{\"objects\": [{\"name\": \"A\",\n \"layer\": -nan}]}", "2: expected a number, found '-'"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"probe\",\n \"ticks\": 3e9}]}]}",
       "2: field \"ticks\" expects a whole number, found 3e+09"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"probe\",\n \"waitSeconds\": 1e39}]}]}",
       "2: field \"waitSeconds\" expects a number, found 1e+39"},
      {"{\"objects\": [{\"name\": \"A\",\n \"position\": [1e39, 0, 0]}]}",
       "2: \"position\" expects [x, y, z]"},
      {"{\"objects\": [{\"name\": \"A\\u12G4\"}]}", "1: expected four hex digits after \\u"},
  };
  // 300 open brackets pass the limit of 200 before the text runs out, so the depth is reported and
  // not the missing ends. The case keeps just a pointer into this string, which must therefore
  // outlive the loop.
  std::string deep = "{\"objects\": [{\"name\": \"A\", \"tag\": " + std::string(300, '[');
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({deep.c_str(), "1: arrays and objects nested more than 200 deep"});
  for (auto& c : all) {
    try {
      loadScene(c.text);
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const LoadError& e) {
      std::string msg = e.what();
      std::string want = std::string("fixture.json:") + c.message;
      // A substring is enough, so a case may give only the start of a message.
      EXPECT_NE(msg.find(want), std::string::npos) << msg << "\n  wanted: " << want;
    }
    EXPECT_EQ(find("A"), nullptr);  // a failed file leaves nothing half-built
    // The engine must still be able to step a frame after a refused load.
    frames(1);
  }
}

TEST_F(EngineTest, CommentsAreAllowedAndEveryFieldKindLoads) {
  writePrefab("Spark", R"({"name": "Spark"})");
  loadScene(R"(// the house, in small
  {"objects": [
    {"name": "Target"},
    {"name": "A", /* inline */ "components": [{"type": "probe", "ticks": 3, "waitSeconds": 0.25,
      "trace": "x", "other": "Target", "otherProbe": "B", "spawn": "Spark",
      "numbers": [4, 5], "targets": ["Target", "B/Child"], "offset": [1, 2, 3],
      "tint": [1, 0, 0]}]},
    {"name": "B", "components": [{"type": "probe"}], "children": [{"name": "Child"}]}
  ]})");
  probe* a = get<probe>("A");
  EXPECT_EQ(a->ticks, 3);
  EXPECT_FLOAT_EQ(a->waitSeconds, 0.25f);
  // The file gives just "x"; the probe's own code adds the rest during the load. With "x" in
  // front, the field was filled before that code ran; filled afterwards, it would have overwritten
  // the letters.
  EXPECT_EQ(a->trace, "xae");
  EXPECT_EQ(a->other.get(), obj("Target"));
  // B stands after A in the file, so references cannot be resolved while A is being read. The text
  // names an object, and the field takes the probe found on it.
  EXPECT_EQ(a->otherProbe.get(), get<probe>("B"));
  EXPECT_EQ(a->spawn.name(), "Spark");
  ASSERT_EQ(a->targets.size(), 2u);
  // A slash steps from an object to its child.
  EXPECT_EQ(a->targets[1].get(), obj("B/Child"));
  // Three numbers are enough for a colour; alpha is then 1.
  EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(a->offset, (Vec3{1, 2, 3}));
}

TEST_F(EngineTest, AMissingReferenceLoadsEmptyAndIsLoggedOnce) {
  loadScene(R"({"objects": [{"name": "A", "components": [{"type": "probe", "other": "Nowhere",
    "otherProbe": "B"}]}, {"name": "B"}]})");
  probe* a = get<probe>("A");
  EXPECT_FALSE(a->other);
  EXPECT_FALSE(a->otherProbe);  // B exists but has no probe
  size_t n = 0;
  // The search includes the quotes, so it counts lines that name the missing object; the
  // comparison adds 1 for a hit and 0 otherwise.
  for (auto& l : engine->log().lines()) n += l.find("\"Nowhere\"") != std::string::npos;
  EXPECT_EQ(n, 1u);
  EXPECT_TRUE(logged("warning: "));  // marked as a warning, not a game line
  EXPECT_TRUE(logged("no matching component on \"B\""));
}

TEST_F(EngineTest, PrefabInstancesInAScenePlaceAndOverride) {
  writePrefab("Door", R"({"name": "Door", "components": [{"type": "probe", "ticks": 1}],
    "children": [{"name": "Handle", "components": [{"type": "probe"}]}]})");
  // An override key is component.field for the prefab's root, with a child's name and a colon in
  // front to reach the child. The instance's name replaces "Door", so paths to its children start
  // at "FrontDoor".
  loadScene(R"({"objects": [{"prefab": "Door", "name": "FrontDoor", "position": [0, 0, 5],
    "fields": {"probe.ticks": 9, "Handle:probe.waitSeconds": 3}}]})");
  EXPECT_EQ(get<probe>("FrontDoor")->ticks, 9);
  EXPECT_FLOAT_EQ(get<probe>("FrontDoor/Handle")->waitSeconds, 3);
  // Placing and overriding must not wake the component a second time.
  EXPECT_EQ(get<probe>("FrontDoor")->awakeCount, 1);
  EXPECT_EQ(loadPrefab("../etc/passwd").asset, nullptr);  // names, never paths
}
