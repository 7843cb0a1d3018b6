// A frame's time split into the parts the benchmarks report, from an attached FrameProfile.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace vetla::bench {

// Behaviours are their calls less the rays, character moves and path queries they made; the
// physics step is the back end's step less its trigger pairs, which count under triggers with
// the trigger events; "other" is the rest of the frame (input, starts, destroys, the GUI pass).
enum FramePart {
  kBehaviours,
  kSequences,
  kPhysicsStep,
  kCharacterMoves,
  kTriggers,
  kRays,
  kNavigation,
  kAnimation,
  kAudio,
  kOther,
  kFrameParts
};
extern const char* const kFramePartNames[kFrameParts];

// Milliseconds per part for what the profile holds.
void splitFrame(const FrameProfile& p, double (&ms)[kFrameParts]);

// Per-frame values of each part, and their medians.
struct FramePartSeries {
  std::vector<double> part[kFrameParts];
  void add(const FrameProfile& p);
  double median(int k) const;
  double mean(int k) const;
  double sumOfMedians() const;
};

double median(std::vector<double> v);

}  // namespace vetla::bench
