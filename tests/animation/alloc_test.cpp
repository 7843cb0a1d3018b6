// Sampling playing and cross-fading clips, with events firing, must not allocate.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;

// Sets up fifty animated objects, lets three frames pass and only then reads the allocation
// counter, so that loading and first use stay outside the measured rounds of cross-fades.
TEST_F(EngineTest, SamplingClipsDoesNotAllocate) {
  std::string objects;
  for (int i = 0; i < 50; ++i) {
    if (i) objects += ",";
    objects +=
        R"({"name": "A)" + std::to_string(i) + R"(", "components": [{"type": "probe"}, {"type": "Animation",
      "clips": ["Walk loop whenShown", "Idle loop"],
      "tracks": ["Walk Leg localEulerAngles 0=0,0,0 0.5=30,0,0 1=0,0,0", "Walk . probe.tint 0=1,1,1,1 1=0,0,0,1",
                 "Idle Leg localRotation 0=0,0,0,1 1=0,0,0,1", "Walk Leg active 0=1 0.5=0"],
      "events": ["Walk 0.25 bump", "Idle 0.5 bump"]}], "children": [{"name": "Leg"}]})";
  }
  loadScene("{\"objects\": [" + objects + "]}");
  frames(3);
  std::vector<Animation*> anims;
  for (int i = 0; i < 50; ++i) {
    anims.push_back(get<Animation>("A" + std::to_string(i)));
    // Reserved before the count starts, since growth of this log during the rounds would be
    // counted too.
    get<test::probe>("A" + std::to_string(i))->trace.reserve(4096);  // the probe's own log of calls
  }
  long before = test::allocations();
  for (int k = 0; k < 4; ++k) {
    // Walk starts when shown, so round 0 fades to Idle, round 1 back to Walk and so on: each round
    // really changes clips.
    for (Animation* a : anims) k % 2 ? a->crossFade("Walk") : a->crossFade("Idle");
    frames(40);
  }
  EXPECT_EQ(test::allocations() - before, 0);
  EXPECT_GE(get<test::probe>("A0")->ticks, 4);  // the events ran
}
