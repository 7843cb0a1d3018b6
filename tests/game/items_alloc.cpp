// The hand's frame allocates nothing while the player looks at an item, a target or a wall and
// presses nothing (a program of its own: it counts allocations).
#include <gtest/gtest.h>

#include <string>

#include "interaction/pickUp.h"
#include "platform/render.h"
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

// The puzzles' steady frames: the crank looked at and turned, the tiles' tap reader with no
// touch, the cage door at rest, the teddy's music fading, the plate pressed by an iron weight,
// the teddy fading in the cradle.
TEST_F(EngineTest, ThePuzzlesSteadyFramesAllocateNothing) {
  loadScene(R"J({"objects": [
    {"name": "Teddy(Clone)", "components": [{"type": "MeshRenderer"}],
      "children": [{"name": "Head", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Cradle", "components": [{"type": "teddyInVagga", "fadeDown": true}]},
    {"name": "Eye", "position": [0, 1, 0], "components": [{"type": "playerVevar", "brunnsVevButton": "Button",
      "doorRay": "Eye", "rope": "Rope", "winch": "Winch", "brunnsLjud": "Creak", "vevInPlace": true,
      "playerHoldButton": true}]},
    {"name": "Crank", "tag": "brunnsvev", "position": [0, 1, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Winch"}, {"name": "Rope"}, {"name": "Button"},
    {"name": "Creak", "components": [{"type": "AudioSource"}, {"type": "vevarBrunnLjud"}]},
    {"name": "Tile", "tag": "platta", "position": [5, 0, 0], "components": [{"type": "BoxCollider"},
      {"type": "plattaflyttas"}]},
    {"name": "Reader", "components": [{"type": "movePlatta", "tiles": ["Tile"], "solvedPositions": [[9, 9, 9]]}]},
    {"name": "Door", "position": [-5, 0, 0], "components": [{"type": "BoxCollider"},
      {"type": "Animation", "clips": ["prisondoorOpen length 1", "prisondoorClose length 1"]},
      {"type": "prisonDoorOpenClose"}]},
    {"name": "Music", "components": [{"type": "AudioSource", "volume": 1}, {"type": "fadeUpDownTeddyMusic"}]},
    {"name": "Slide", "components": [{"type": "doorSlide"}]},
    {"name": "Plate", "components": [{"type": "tryckplatta", "slideDoor": "Slide", "ironKlumpOnPlace": true}]}]})J");
  frames(3);
  long before = test::allocations();
  frames(30);
  EXPECT_EQ(test::allocations() - before, 0);
  EXPECT_LT(obj("Teddy(Clone)/Head")->getComponent<MeshRenderer>()->color.a, 0.9f);  // it did fade
}

TEST(AllocationCounter, SeesAllocationsHere) {
  long before = test::allocations();
  auto* p = new std::string(100, 'x');
  EXPECT_GT(test::allocations(), before);
  delete p;
}
