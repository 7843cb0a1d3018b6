// Workload W on this engine: the generated world built with the engine's own services (physics
// world, trigger volumes, character capsule, walkable mesh baked at run time, agent, rays,
// scripted behaviours) and run headless at 1/60 s a frame with 50 physics steps a second.
#pragma once

#include <string>
#include <vector>

#include "support/frame_parts.h"
#include "support/workload_w.h"

namespace vetla::workload {

struct RunOptions {
  int frames = 6000;
  int firstMeasured = 61;  // frames before this one (counted from 1) warm up and are not timed
  bool profile = false;    // split the timed frames by subsystem (a little slower)
};

struct RayCounts {
  long playerDown = 0, playerEye = 0, enemyForward = 0, enemyDown = 0, sightBlocked = 0;
  long total() const { return playerDown + playerEye + enemyForward + enemyDown + sightBlocked; }
};

struct RunResult {
  std::string digest;
  int placedGround = 0, placedUpper = 0;
  double meshBuildMs = 0;
  bool meshBuilt = false;
  double setupMs = 0;                // building the world, the mesh included
  double wallMs = 0;                 // all frames
  std::vector<double> frameMs;       // every frame, from frame 1
  std::vector<char> stepped;         // did a physics step run in that frame
  long allocationsAfterWarmUp = -1;  // heap allocations in the timed frames (-1: not counted)
  long peakResidentKb = 0;
  long triggerEnters = 0, triggerExits = 0;
  RayCounts rays;
  float playerX = 0, playerY = 0, playerZ = 0;
  int cornersReached = 0, cornersSkipped = 0;
  int patrolPointsReached = 0, pathRequests = 0;
  bench::FramePartSeries parts;  // the timed frames by subsystem, when profiled
  long scriptBelow = 0;          // what the scripted behaviours counted, so none of their work is dead
};

// `allocations` (may be null) reads the program's count of heap allocations so far.
RunResult run(const RunOptions& options, long (*allocations)() = nullptr);

// The closing lines of a run: digest, timings, memory, checksums.
std::string report(const RunResult& r, const RunOptions& options);
// Where a profiled run's time went, by subsystem (empty for a run without the profile).
std::string profileReport(const RunResult& r);

}  // namespace vetla::workload
