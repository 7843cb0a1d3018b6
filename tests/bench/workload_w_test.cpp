// Workload W: the generator must draw exactly the agreed world (its digest line is compared with
// other engines' character for character), and the engine must really play it.
#include "support/workload_w.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/workload_w_run.h"

using namespace vetla::workload;

TEST(WorkloadW, GeneratorMatchesTheAgreedDigest) {
  Layout w = generate();
  EXPECT_EQ(digest(w),
            "v2 draws=2012 s=2104181853 placed ground=90 upper=100 placed_idx=29231 sum_static=3550.409999 "
            "sum_dynamic=399.702965 sum_triggers=122.980457 sum_patrol=13.765370");
  EXPECT_EQ(w.boxes.size(), 190u);
  EXPECT_EQ(w.dynamic.size(), 60u);
  EXPECT_EQ(w.triggers.size(), 150u);
  // The agent's patrol draws carry on from where the world left the generator.
  Lcg fresh;
  for (int i = 0; i < 2012; ++i) fresh.next();
  EXPECT_EQ(fresh.s, w.rng.s);
}

// Closed tests: touching the band, the stairs or a patrol point keeps a box out.
TEST(WorkloadW, GroundBoxPlacementRule) {
  struct Case {
    const char* what;
    double cx, cz, sx, sz;
    bool allowed;
  };
  const std::vector<XZ> patrol = {{10, 10}};
  const Case cases[] = {
      // Footprint z in [-7, -5], grown to [-8, -4]: 2.0 from the loop's far side (z = -10).
      {"clear of the loop", -5, -6, 2, 2, true},
      // Grown edge at z = -8.5, exactly 1.5 from z = -10: touching the band counts.
      {"touching the loop band", -5, -6.5, 2, 2, false},
      {"just clear of the loop band", -5, -6.5 + 1e-9, 2, 2, true},
      // Beyond the loop's end (x = 15) the band is round: a corner 1.5 away diagonally is clear.
      {"off the loop's corner", 15 + 1.0 + 1.0 + 1.2, -10 + 1.0 + 1.0 + 1.2, 2, 2, true},
      {"grown footprint on a patrol point", 11.5, 10, 1, 1, false},  // grown x from 10.0
      {"grown footprint just off a patrol point", 11.51, 10, 1, 1, true},
      {"grown footprint touching the stairs", 3.0, 3, 1, 1, false},  // grown x from 1.5, the stairs' edge
      {"beside the stairs", 3.01, 3, 1, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(groundBoxAllowed(patrol, c.cx, c.cz, c.sx, c.sz), c.allowed) << c.what;
}

// Half a minute of the workload on the engine: the mesh is baked, the player walks his loop
// without being held up, she reaches a patrol point, volumes see bodies and every ray kind hits.
TEST(WorkloadW, EnginePlaysTheWorkload) {
  RunOptions o;
  o.frames = 1800;
  RunResult r = run(o);
  EXPECT_TRUE(r.meshBuilt);
  EXPECT_GE(r.cornersReached, 4);
  EXPECT_EQ(r.cornersSkipped, 0);
  // On the ground floor (or on a fallen box in his way), never sunk through it.
  EXPECT_GT(r.playerY, -0.05f);
  EXPECT_LT(r.playerY, 1.0f);
  EXPECT_GE(r.patrolPointsReached, 1);
  EXPECT_GE(r.pathRequests, 59);
  EXPECT_GT(r.triggerEnters, 0);
  EXPECT_LE(r.triggerExits, r.triggerEnters);
  EXPECT_EQ(r.rays.playerDown, 1500);  // every step finds the floor under him, and under her
  EXPECT_EQ(r.rays.enemyDown, 1500);
  EXPECT_GT(r.rays.playerEye, 0);
  EXPECT_GT(r.scriptBelow, 0);
}
