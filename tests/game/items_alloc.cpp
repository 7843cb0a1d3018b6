// The hand's frame allocates nothing while the player looks at an item, a target or a wall and
// presses nothing (a program of its own: it counts allocations).
#include <gtest/gtest.h>

#include <string>

#include "interaction/pickUp.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

TEST_F(EngineTest, TheHandsLookAllocatesNothing) {
  loadScene(R"({"objects": [
    {"name": "Ring", "active": false}, {"name": "Take", "active": false}, {"name": "Name", "active": false},
    {"name": "Hand", "position": [0, 1, 0], "components": [{"type": "pickUp", "SeeRay": "Hand",
      "pickUpButton": "Take", "mittenRing": "Ring", "hammerText": "Name"}]},
    {"name": "Thing", "tag": "hammer", "position": [0, 1, 2], "components": [{"type": "BoxCollider"}]}]})");
  GameObject* thing = obj("Thing");
  for (const char* tag : {"hammer", "bluekabel", "Untagged", "innerdoorClosed"}) {
    thing->setTag(tag);
    frames(3);
    long before = test::allocations();
    frames(30);
    EXPECT_EQ(test::allocations() - before, 0) << tag;
    // The hand did see it: an item or a target shows the prompt, a bare wall hides it and a
    // door leaves it as it was.
    bool prompt = std::string(tag) == "hammer" || std::string(tag) == "bluekabel";
    EXPECT_EQ(obj("Take")->activeSelf(), prompt) << tag;
  }
}

TEST(AllocationCounter, SeesAllocationsHere) {
  long before = test::allocations();
  auto* p = new std::string(100, 'x');
  EXPECT_GT(test::allocations(), before);
  delete p;
}
