/*
 * Draws the world from the seeded generator and sums it up in one line of text. The sequence of
 * draws is the contract: each number depends on those before it, so adding, dropping or swapping a
 * draw changes everything after it. Patrol points come first because the ground boxes are tested
 * against them.
 */
#include "support/workload_w.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vetla::workload {

namespace {

struct Rect {
  double x0, x1, z0, z1;
};

bool overlaps(const Rect& a, const Rect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Distance between a rectangle and a segment that runs along x or z (a flat rectangle itself).
double distanceToAxisSegment(const Rect& r, XZ p, XZ q) {
  // The segment becomes a flat rectangle, which is exact only along an axis; a slanted one would
  // be measured to its bounding box.
  Rect s{std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.z, q.z), std::max(p.z, q.z)};
  double dx = std::max({0.0, r.x0 - s.x1, s.x0 - r.x1});
  double dz = std::max({0.0, r.z0 - s.z1, s.z0 - r.z1});
  return std::sqrt(dx * dx + dz * dz);
}

constexpr double kGrow = 1.0;
constexpr double kBand = 1.5;
constexpr Rect kStairs{-1.5, 1.5, -2, 8};

}  // namespace

bool groundBoxAllowed(const std::vector<XZ>& patrol, double cx, double cz, double sx, double sz) {
  // For a 1 x 1 box at (0, -6) this is x -1.5..1.5, z -7.5..-5.5: 3.5 short of the stairs and 2.5
  // from the loop's edge at z = -10, so only a patrol point could rule it out.
  const Rect f{cx - sx / 2 - kGrow, cx + sx / 2 + kGrow, cz - sz / 2 - kGrow, cz + sz / 2 + kGrow};
  for (const XZ& p : patrol)
    if (p.x >= f.x0 && p.x <= f.x1 && p.z >= f.z0 && p.z <= f.z1) return false;
  if (overlaps(f, kStairs)) return false;
  for (int i = 0; i < 4; ++i)
    if (distanceToAxisSegment(f, kLoop[i], kLoop[(i + 1) % 4]) <= kBand) return false;
  return true;
}

// Makes 2012 draws: 32 for patrol points, 1500 for static boxes, 180 for falling boxes and 300 for
// triggers.
Layout generate() {
  Layout w;
  Lcg& r = w.rng;
  for (int i = 0; i < kPatrolPoints; ++i) {
    XZ p;
    p.x = r.next() * 36 - 18;
    p.z = r.next() * 36 - 18;
    w.patrol.push_back(p);
  }
  for (int i = 0; i < kStaticDraws; ++i) {
    StaticBox b;
    b.index = i;
    // Indices 2, 5, 8 and so on go upstairs, 100 of the 300, and none of those is rejected.
    b.upper = i % 3 == 2;
    b.cx = r.next() * 36 - 18;
    b.cz = b.upper ? r.next() * 18 + 1 : r.next() * 36 - 18;
    b.sx = 0.5 + r.next() * 3.5;
    b.sy = 0.5 + r.next() * 3.5;
    b.sz = 0.5 + r.next() * 3.5;
    b.cy = (b.upper ? kUpperTop : kGroundTop) + b.sy / 2;
    // Every draw is made before the box is judged, so a box left out still uses its numbers.
    if (!b.upper && !groundBoxAllowed(w.patrol, b.cx, b.cz, b.sx, b.sz)) continue;
    (b.upper ? w.placedUpper : w.placedGround)++;
    w.placedIndexSum += i;
    w.boxes.push_back(b);
  }
  for (int i = 0; i < kDynamicBoxes; ++i) {
    Point3 p;
    p.x = r.next() * 36 - 18;
    p.z = r.next() * 36 - 18;
    // Drawn after z, unlike the field order; keep it so.
    p.y = 6 + r.next() * 2;
    w.dynamic.push_back(p);
  }
  for (int i = 0; i < kTriggers; ++i) {
    Point3 p;
    p.x = r.next() * 36 - 18;
    p.z = r.next() * 36 - 18;
    p.y = 1;
    w.triggers.push_back(p);
  }
  return w;
}

// Includes the generator's state, so take it before anything else draws from the layout's
// generator.
std::string digest(const Layout& w) {
  double sumStatic = 0, sumDynamic = 0, sumTriggers = 0, sumPatrol = 0;
  for (const StaticBox& b : w.boxes) sumStatic += b.cx + b.cy + b.cz + b.sx + b.sy + b.sz;
  for (const Point3& p : w.dynamic) sumDynamic += p.x + p.y + p.z;
  for (const Point3& p : w.triggers) sumTriggers += p.x + p.y + p.z;
  for (const XZ& p : w.patrol) sumPatrol += p.x + 0.0 + p.z;
  char line[320];
  std::snprintf(line, sizeof line,
                "v2 draws=%ld s=%llu placed ground=%d upper=%d placed_idx=%ld sum_static=%.6f "
                "sum_dynamic=%.6f sum_triggers=%.6f sum_patrol=%.6f",
                w.rng.draws, static_cast<unsigned long long>(w.rng.s), w.placedGround, w.placedUpper,
                w.placedIndexSum, sumStatic, sumDynamic, sumTriggers, sumPatrol);
  return line;
}

}  // namespace vetla::workload
