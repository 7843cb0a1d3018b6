#include <cstdio>
#include <stdexcept>

#include "platform/scene.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

TEST_F(EngineTest, FindsSeeActiveObjectsOnlyAndTheEarliestCreatedWins) {
  loadScene(R"({"objects": [
    {"name": "Lamp", "tag": "light", "active": false},
    {"name": "Lamp", "tag": "light", "position": [1, 0, 0]},
    {"name": "Lamp", "tag": "light", "position": [2, 0, 0]},
    {"name": "Box", "children": [{"name": "Lid", "active": false}]}]})");
  GameObject* found = find("Lamp");
  ASSERT_NE(found, nullptr);
  // All three lamps share a name, so the x position tells which one was found: 1 is the second,
  // the earliest that is active.
  EXPECT_FLOAT_EQ(found->transform().position().x, 1);
  EXPECT_EQ(findWithTag("light"), found);
  EXPECT_EQ(findAllWithTag("light").size(), 2u);
  EXPECT_EQ(find("Lid"), nullptr);                   // inactive
  EXPECT_NE(obj("Box")->findChild("Lid"), nullptr);  // child paths see inactive objects
  EXPECT_NE(findPath("Lamp"), found);                // paths start at the earliest, active or not

  found->setName("Lamp2");  // renaming is immediate
  // With the second lamp renamed and the first inactive, the third is now the earliest match.
  EXPECT_FLOAT_EQ(find("Lamp")->transform().position().x, 2);
  EXPECT_EQ(find("Lamp2"), found);
  found->setTag("Untagged");
  // Only the third lamp counts: the first still has the tag but is inactive.
  EXPECT_EQ(findAllWithTag("light").size(), 1u);
}

TEST_F(EngineTest, DestroyLeavesFindsAtOnceAndFreesAtTheEndOfTheFrame) {
  loadScene(R"({"objects": [{"name": "Vase", "components": [{"type": "probe"}],
                              "children": [{"name": "Shard"}]}]})");
  GameObject* vase = obj("Vase");
  // Handles to the object, its component and its child are taken first, because finds no longer
  // return them after the destroy.
  Ref<GameObject> ref = vase;
  Ref<probe> pref = vase->getComponent<probe>();
  Ref<GameObject> shard = vase->findChild("Shard");
  destroy(vase);
  EXPECT_EQ(find("Vase"), nullptr);
  EXPECT_EQ(find("Shard"), nullptr);
  EXPECT_FALSE(ref);  // handles to destroyed objects test false at once
  EXPECT_FALSE(pref);
  EXPECT_FALSE(shard);
  EXPECT_EQ(pref.get(), nullptr);
  frames(1);
  EXPECT_EQ(engine->world().objects().size(), 0u);
}

TEST_F(EngineTest, DestroyAfterADelayCountsGameTime) {
  loadScene(R"({"objects": [{"name": "Marker"}]})");
  destroy(obj("Marker"), 1.0f);
  engine->clock().timeScale = 0;
  // Two seconds of frames pass at scale 0, twice the delay, and none of it counts.
  frames(120);
  EXPECT_NE(find("Marker"), nullptr);
  engine->clock().timeScale = 1;
  // 59 frames of 1/60 s make about 0.98 s, just short of the delay. The two after that bring it to
  // about 1.02 s, with a frame to spare for rounding.
  frames(59);
  EXPECT_NE(find("Marker"), nullptr);
  frames(2);
  EXPECT_EQ(find("Marker"), nullptr);
}

TEST_F(EngineTest, CopiesAreNamedCloneKeepStateAndPointInsideThemselves) {
  // The template is inactive and refers to its own child, so a copy must both stay hidden and have
  // that reference moved to its own Inner.
  writePrefab("Marker", R"({"name": "TempNavObjects", "active": false, "tag": "noise",
    "components": [{"type": "probe", "ticks": 7, "other": "Inner", "numbers": [1, 2]}],
    "children": [{"name": "Inner"}]})");
  loadScene(R"({"objects": [{"name": "Spawner", "components": [{"type": "probe", "spawn": "Marker"}]}]})");
  probe* s = get<probe>("Spawner");
  ASSERT_TRUE(s->spawn);
  GameObject* a = instantiate(s->spawn, {1, 2, 3}, Quat::euler(0, 90, 0));
  // A second copy is needed to show that references don't end up in a sibling copy.
  GameObject* b = instantiate(s->spawn, {4, 5, 6}, Quat::identity());
  EXPECT_EQ(a->name(), "TempNavObjects(Clone)");
  EXPECT_FALSE(a->activeSelf());  // the template's active state
  EXPECT_EQ(a->tag(), "noise");
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FLOAT_EQ(a->transform().position().z, 3);
  probe* pa = a->getComponent<probe>();
  probe* pb = b->getComponent<probe>();
  EXPECT_EQ(pa->ticks, 7);
  EXPECT_EQ(pa->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(pa->awakeCount, 1);                       // creation code ran even though inactive
  EXPECT_EQ(pa->other.get(), a->findChild("Inner"));  // not the template's, not b's
  EXPECT_EQ(pb->other.get(), b->findChild("Inner"));
  // A copy of a live object is named the same way.
  GameObject* c = instantiate(*obj("Spawner"), {}, Quat::identity());
  EXPECT_EQ(c->name(), "Spawner(Clone)");
  // The reference to the prefab is carried over as it is: both probes point at the same asset.
  EXPECT_EQ(c->getComponent<probe>()->spawn.asset, s->spawn.asset);
}

TEST_F(EngineTest, SceneChangesHappenAtTheEndOfTheFrameAndKeptObjectsSurvive) {
  test::writeFile(dir + "/content/scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
  loadScene(R"({"name": "Scene", "objects": [{"name": "Old"}, {"name": "Ads"}]})");
  EXPECT_EQ(engine->sceneIndex(), 1);
  std::vector<int> heard;
  // Added after the first load, so only the change to Menu is heard.
  addSceneLoadedListener([&](int i) { heard.push_back(i); });
  keepOnSceneLoad(obj("Ads"));
  // Qualified because the fixture's own loadScene, which takes scene text, would be picked
  // otherwise.
  vetla::loadScene("Menu");
  EXPECT_NE(find("Old"), nullptr);  // not yet
  frames(1);
  EXPECT_EQ(find("Old"), nullptr);
  EXPECT_NE(find("MenuThing"), nullptr);
  EXPECT_NE(find("Ads"), nullptr);
  EXPECT_EQ(activeSceneIndex(), 0);
  EXPECT_EQ(heard, (std::vector<int>{0}));
}

TEST_F(EngineTest, AFailedSceneChangeKeepsTheOldSceneAndLogsOneLine) {
  writePrefab("Broken", "{\"name\": \"Broken\", \"components\": [{\"type\": \"Nope\"}]}");
  struct Case {
    const char* name;
    const char* menu;   // nullptr: no file at all
    const char* names;  // what the log line must name
  } cases[] = {
      {"no file", nullptr, "Menu.json: cannot open the file"},
      {"bad syntax late in the file", "{\"objects\": [{\"name\": \"MenuThing\"},\n{\"name\": ,}]}",
       "Menu.json:2:"},
      {"unknown component after good objects",
       "{\"objects\": [{\"name\": \"MenuThing\", \"components\": [{\"type\": \"probe\"}]},\n"
       "{\"name\": \"Bad\", \"components\": [{\"type\": \"Nope\"}]}]}",
       "Menu.json:2: unknown component type \"Nope\""},
      {"a template field naming a broken prefab",
       "{\"objects\": [{\"name\": \"MenuThing\", \"components\": [{\"type\": \"probe\", \"spawn\": "
       "\"Broken\"}]}]}",
       "Broken.json:1: unknown component type \"Nope\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string menu = dir + "/content/scenes/Menu.json";
    std::remove(menu.c_str());
    if (c.menu) test::writeFile(menu, c.menu);
    loadScene(R"({"name": "Scene", "objects": [{"name": "Old", "tag": "Thing",
      "components": [{"type": "probe"}]}]})");
    std::vector<int> heard;
    int listener = addSceneLoadedListener([&](int i) { heard.push_back(i); });
    probe* old = get<probe>("Old");
    old->startSequence(old->tickFrames());
    frames(1);
    const int ticks = old->ticks, updates = old->updateCount;
    const uint64_t before = engine->log().nextSeq();

    vetla::loadScene("Menu");
    frames(1);
    // The change failed as one line naming the file and the fault; nothing else was said.
    ASSERT_EQ(engine->log().nextSeq() - before, 1u);
    const std::string& line = engine->log().lines().back();
    EXPECT_NE(line.find("scene change to \"Menu\" failed, staying in \"Scene\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.names), std::string::npos) << line;
    // The old scene goes on as it was: same object, still updating, its sequence still running.
    ASSERT_EQ(get<probe>("Old"), old);
    EXPECT_EQ(old->destroyCount, 0);
    EXPECT_EQ(old->disableCount, 0);
    frames(2);
    EXPECT_EQ(old->updateCount, updates + 3);
    EXPECT_EQ(old->ticks, ticks + 3);
    EXPECT_EQ(find("MenuThing"), nullptr);
    EXPECT_EQ(findAllWithTag("Thing").size(), 1u);
    EXPECT_EQ(activeSceneName(), "Scene");
    EXPECT_EQ(activeSceneIndex(), 1);
    EXPECT_TRUE(heard.empty());
    removeSceneLoadedListener(listener);
  }
  // A good file afterwards changes the scene as usual.
  test::writeFile(dir + "/content/scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
  vetla::loadScene("Menu");
  frames(1);
  EXPECT_EQ(find("Old"), nullptr);
  EXPECT_NE(find("MenuThing"), nullptr);
  EXPECT_EQ(activeSceneIndex(), 0);
}

TEST_F(EngineTest, ANewScenesCreationCodeSeesOnlyItselfAndTheKeptObjects) {
  // Loading first must not let the new scene's creation code meet the old scene's objects.
  test::writeFile(dir + "/content/scenes/Menu.json", R"({"objects": [
    {"name": "Shared", "tag": "Thing"},
    {"name": "Finder", "components": [{"type": "awakeFinder", "lookFor": "Shared", "countTag": "Thing",
      "wired": "Ads"}]}]})");
  loadScene(R"({"name": "Scene", "objects": [{"name": "Shared", "tag": "Thing"},
    {"name": "Ads", "tag": "Thing"}]})");
  GameObject* ads = obj("Ads");
  keepOnSceneLoad(ads);
  vetla::loadScene("Menu");
  frames(1);
  auto* finder = get<test::awakeFinder>("Finder");
  ASSERT_NE(finder, nullptr);
  ASSERT_TRUE(finder->found);
  EXPECT_EQ(finder->found.get(), find("Shared"));
  EXPECT_EQ(finder->taggedAtAwake, 2);  // the new "Shared" and the kept "Ads"
  EXPECT_EQ(finder->wired.get(), ads);
  EXPECT_EQ(findAllWithTag("Thing").size(), 2u);
}

TEST_F(EngineTest, CreationCodeThatThrowsIsLoggedAndTheSceneChangeCompletes) {
  test::writeFile(dir + "/content/scenes/Menu.json", R"({"objects": [
    {"name": "Thrower", "components": [{"type": "awakeFinder", "throwInAwake": true}]},
    {"name": "After", "components": [{"type": "probe"}]}]})");
  loadScene(R"({"name": "Scene", "objects": [{"name": "Old"}]})");
  vetla::loadScene("Menu");
  frames(1);
  EXPECT_TRUE(logged("awake of \"Thrower\" failed: thrown on purpose"));
  EXPECT_FALSE(logged("scene change to"));
  EXPECT_EQ(activeSceneName(), "Menu");
  EXPECT_EQ(find("Old"), nullptr);
  ASSERT_NE(get<probe>("After"), nullptr);
  EXPECT_EQ(get<probe>("After")->awakeCount, 1);
  frames(1);
  EXPECT_EQ(get<probe>("After")->updateCount, 1);

  // A listener that throws after the swap is not reported as a change that kept the old scene.
  addSceneLoadedListener([](int) { throw std::runtime_error("a listener broke"); });
  vetla::loadScene("Menu");
  frames(1);
  EXPECT_TRUE(logged("scene change to \"Menu\": a listener broke"));
  EXPECT_FALSE(logged("staying in"));
  EXPECT_EQ(activeSceneName(), "Menu");
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
  loadScene(R"({"objects": [{"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0],
    "scale": [2, 2, 2], "children": [{"name": "C", "position": [0, 0, 1]}]}]})");
  Transform& c = obj("P/C")->transform();
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0), then moved
  // by the parent's 10 to x = 12.
  EXPECT_NEAR(c.position().x, 12, 1e-4);
  EXPECT_NEAR(c.position().z, 0, 1e-4);
  EXPECT_NEAR(c.eulerAngles().y, 90, 1e-3);
  c.setPosition({10, 0, -4});
  // Setting a world position runs the same chain backwards: the offset (0, 0, -4) turns back to
  // (4, 0, 0), and dividing by the scale of 2 gives 2.
  EXPECT_NEAR(c.localPosition().x, 2, 1e-4);
  // Reparenting keeps the world place by default.
  obj("P/C")->setParent(nullptr);
  EXPECT_NEAR(c.position().z, -4, 1e-4);
}

TEST_F(EngineTest, HidingAParentHidesTheSubtreeAndShowingRestoresOnlyActiveChildren) {
  loadScene(R"({"objects": [{"name": "P", "children": [
    {"name": "On", "components": [{"type": "probe"}]},
    {"name": "Off", "active": false}]}]})");
  obj("P")->setActive(false);
  EXPECT_FALSE(obj("P/On")->activeInHierarchy());
  // An object's own flag is kept apart from the effective state, which is how showing the parent
  // can bring back On but not Off.
  EXPECT_TRUE(obj("P/On")->activeSelf());
  EXPECT_EQ(get<probe>("P/On")->disableCount, 1);
  obj("P")->setActive(true);
  EXPECT_TRUE(obj("P/On")->activeInHierarchy());
  EXPECT_FALSE(obj("P/Off")->activeInHierarchy());
}

// The world pose is cached: a write at any level, a new parent or a detach is seen below at
// once, and the world version moves so back ends notice; untouched branches keep theirs.
TEST_F(EngineTest, CachedWorldPosesFollowWritesAboveAndNewParents) {
  loadScene(R"({"objects": [
    {"name": "A", "children": [{"name": "B", "position": [1, 0, 0],
      "children": [{"name": "C", "position": [0, 1, 0]}]}]},
    {"name": "D", "position": [0, 0, 5]},
    {"name": "E", "position": [9, 0, 0]}]})");
  GameObject* c = findPath("A/B/C");
  Transform& t = c->transform();
  EXPECT_EQ(t.position(), (Vec3{1, 1, 0}));
  // Taken after position() was read, so the cached pose is current and the writes below have
  // something to make stale.
  const uint32_t seen = t.worldVersion(), other = obj("E")->transform().worldVersion();
  // Two writes up the chain before anything reads below: both count.
  obj("A")->transform().setLocalPosition({0, 2, 0});
  findPath("A/B")->transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_NE(t.worldVersion(), seen);
  // C now sits at A's (0, 2, 0) plus B's (1, 0, 0) plus its own (0, 1, 0), which is (1, 3, 0). B's
  // yaw leaves an offset along y unchanged.
  EXPECT_NEAR(t.position().x, 1, 1e-5f);
  EXPECT_NEAR(t.position().y, 3, 1e-5f);
  EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(obj("E")->transform().worldVersion(), other);
  // A new parent, keeping the local pose, moves it; so does leaving the parent.
  const uint32_t before = t.worldVersion();
  // Passing false keeps the local (0, 1, 0), so the world position becomes (0, 1, 5) below D.
  c->setParent(obj("D"), false);
  EXPECT_NE(t.worldVersion(), before);
  EXPECT_NEAR(t.position().z, 5, 1e-5f);
  EXPECT_NEAR(t.position().y, 1, 1e-5f);
  c->setParent(nullptr, true);
  // Moves the former parent: a link left behind in the cache would drag C along to z = -5.
  obj("D")->transform().setPosition({0, 0, -5});
  EXPECT_NEAR(t.position().z, 5, 1e-5f);  // no longer below D
}
