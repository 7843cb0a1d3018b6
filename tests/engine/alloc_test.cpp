// A frame in which nothing is created or destroyed and no sequence starts must not allocate.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;

TEST_F(EngineTest, SteadyFramesDoNotAllocate) {
  std::string objects;
  for (int i = 0; i < 200; ++i) {
    if (i) objects += ",";
    objects +=
        R"({"name": "P)" + std::to_string(i) + R"(", "components": [{"type": "probe", "waitSeconds": 0.3}]})";
  }
  loadScene("{\"objects\": [" + objects + "]}");
  frames(2);
  for (int i = 0; i < 200; ++i) {
    auto* p = get<test::probe>("P" + std::to_string(i));
    if (i % 2)
      p->startSequence(p->tickSeconds());
    else
      p->startSequence(p->tickFrames());
  }
  frames(3);  // let first-time growth settle
  for (int i = 0; i < 200; ++i) get<test::probe>("P" + std::to_string(i))->trace.reserve(4096);
  long before = test::allocations();
  frames(30);
  EXPECT_EQ(test::allocations() - before, 0);
}

// Without this, a counter that is not linked in would make every "no allocation" test pass.
TEST(AllocationCounter, SeesAllocations) {
  long before = test::allocations();
  auto* p = new std::string(100, 'x');
  EXPECT_GT(test::allocations(), before);
  delete p;
}
