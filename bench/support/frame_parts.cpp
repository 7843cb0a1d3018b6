/*
 * Turns one frame's profile into milliseconds per part and keeps a series of them for medians and
 * means. The profile's timings nest, so splitFrame takes inner costs out of the outer ones and
 * counts them under their own part; what no part claims becomes the last one. FramePartSeries
 * appends one value to each part per frame, so its vectors stay equally long.
 */
#include "support/frame_parts.h"

#include <algorithm>
#include <cstring>

namespace vetla::bench {

const char* const kFramePartNames[kFrameParts] = {
    "behaviours", "sequences",  "physics step", "character moves", "triggers",
    "rays",       "navigation", "animation",    "audio",           "other"};

namespace {
double service(const FrameProfile& p, const std::vector<double>& list, const char* name) {
  // Stops at the shorter list; a service that isn't found costs 0.
  for (size_t i = 0; i < p.names.size() && i < list.size(); ++i)
    if (std::strcmp(p.names[i], name) == 0) return list[i];
  return 0;
}
}  // namespace

void splitFrame(const FrameProfile& p, double (&out)[kFrameParts]) {
  double all = p.input + p.start + p.fixedUpdate + p.update + p.sequences + p.destroys + p.render + p.gui;
  for (double v : p.step) all += v;
  for (double v : p.afterStep) all += v;
  for (double v : p.late) all += v;
  out[kBehaviours] =
      std::max(0.0, p.start + p.fixedUpdate + p.update + p.gui - p.rays - p.characterMoves - p.pathQueries);
  out[kSequences] = p.sequences;
  out[kPhysicsStep] = service(p, p.step, "physics") - p.triggerPairs;
  out[kCharacterMoves] = p.characterMoves;
  out[kTriggers] = p.triggerPairs + service(p, p.afterStep, "physics");
  out[kRays] = p.rays;
  out[kNavigation] = service(p, p.step, "navigation") + p.pathQueries;
  out[kAnimation] = service(p, p.late, "animation");
  out[kAudio] = service(p, p.late, "audio");
  double named = 0;
  for (int k = 0; k < kOther; ++k) named += out[k];
  // Needs the other parts filled in first and everything still in the profile's unit; the scaling
  // to milliseconds comes last.
  out[kOther] = std::max(0.0, all - named);
  for (double& v : out) v *= 1e3;
}

void FramePartSeries::add(const FrameProfile& p) {
  double ms[kFrameParts];
  splitFrame(p, ms);
  for (int k = 0; k < kFrameParts; ++k) part[k].push_back(ms[k]);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  // Works on its own copy, since this reorders it. For an even count it takes the upper middle:
  // {1, 2, 3, 4} gives 3.
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double FramePartSeries::median(int k) const { return bench::median(part[k]); }

double FramePartSeries::mean(int k) const {
  double t = 0;
  for (double x : part[k]) t += x;
  return part[k].empty() ? 0 : t / static_cast<double>(part[k].size());
}

double FramePartSeries::sumOfMedians() const {
  double t = 0;
  for (int k = 0; k < kFrameParts; ++k) t += median(k);
  return t;
}

}  // namespace vetla::bench
