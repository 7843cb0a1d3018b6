// Old scene type names kept loadable as another class with a preset field.
#include <stdexcept>

#include "platform/reflect.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace vetla {
class seat : public Behaviour {
 public:
  int place = 1;
  int ticks = 0;
  void update() override { ++ticks; }
  void sit() { ++sat; }
  int sat = 0;
  static void reflect(Fields<seat>& f) {
    f.field("place", &seat::place);
    f.field("ticks", &seat::ticks);
    f.op("sit", &seat::sit);
  }
};
class stool : public Behaviour {
 public:
  static void reflect(Fields<stool>&) {}
};
VETLA_REGISTER(seat);
VETLA_REGISTER_ALIAS(seat, seat2, place, 2);
VETLA_REGISTER_ALIAS(seat, seat3, place, 3);
VETLA_REGISTER(stool);
VETLA_REGISTER_ALIAS(stool, bench);
}  // namespace vetla

TEST_F(EngineTest, AnAliasLoadsItsClassWithThePresetAndFindsOnlyThatOne) {
  loadScene(R"({"objects": [
    {"name": "Row", "components": [{"type": "seat"}, {"type": "seat3", "ticks": 7}, {"type": "seat2"}]},
    {"name": "Plain", "components": [{"type": "bench"}]}
  ]})");
  GameObject* row = obj("Row");
  ASSERT_EQ(row->components().size(), 3u);
  auto* first = dynamic_cast<seat*>(row->components()[0]);
  auto* third = dynamic_cast<seat*>(row->components()[1]);
  auto* second = dynamic_cast<seat*>(row->components()[2]);
  ASSERT_TRUE(first && second && third);  // one class behind every name
  EXPECT_EQ(first->place, 1);
  EXPECT_EQ(second->place, 2);
  EXPECT_EQ(third->place, 3);
  EXPECT_EQ(third->ticks, 7);  // the file's own fields still load
  // By name: the class's own name finds the first, an alias the one it describes.
  EXPECT_EQ(row->getComponent("seat"), first);
  EXPECT_EQ(row->getComponent("seat2"), second);
  EXPECT_EQ(row->getComponent("seat3"), third);
  EXPECT_EQ(obj("Plain")->getComponent("seat2"), nullptr);
  // An alias with no preset is simply another name.
  EXPECT_NE(obj("Plain")->getComponent("bench"), nullptr);
  EXPECT_EQ(obj("Plain")->getComponent("bench"), obj("Plain")->getComponent("stool"));
  // Its entry lists the class's fields and operations; a component reports its class.
  const TypeInfo* alias = findType("seat2");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->aliasOf, findType("seat"));
  EXPECT_NE(alias->field("ticks"), nullptr);
  EXPECT_NE(alias->op("sit"), nullptr);
  EXPECT_EQ(second->typeInfo(), findType("seat"));
  frames(2);
  EXPECT_EQ(second->ticks, 2);  // and it runs like any other
}

TEST_F(EngineTest, CopiesAndAddedComponentsKeepTheAliasPreset) {
  loadScene(R"({"objects": [{"name": "Chair", "components": [{"type": "seat2"}]}]})");
  GameObject* copy = instantiate(*obj("Chair"), {}, Quat{});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getComponent<seat>()->place, 2);
  EXPECT_NE(copy->getComponent("seat2"), nullptr);
  auto* added = dynamic_cast<seat*>(obj("Chair")->addComponent("seat3"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->place, 3);
  EXPECT_EQ(obj("Chair")->getComponent("seat3"), added);
}

TEST_F(EngineTest, AnAliasNeedsItsClassAndAFreeName) {
  EXPECT_THROW(registerAlias<seat>("seat2", &seat::place, 5), std::logic_error);  // taken
  EXPECT_THROW(registerAlias<seat>("seat"), std::logic_error);                    // the class's own
  struct loose : Behaviour {};                                                    // never registered
  EXPECT_THROW(registerAlias<loose>("loose2"), std::logic_error);
  EXPECT_EQ(findType("loose2"), nullptr);
}
