// Workload W: a fixed, seeded, game-shaped world that any engine can build and run the same way
// (a floor with an upper storey and a ramp, static and falling boxes, trigger volumes, a walking
// capsule, a navigating agent, rays and a few hundred small scripts). This half is the
// engine-free generator: it draws the world from the seed and prints its digest line, so two
// engines can check that they built the same thing before their timings are compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vetla::workload {

// The one generator of the workload: s = (s * 1103515245 + 12345) mod 2^31, r() = s / 2^31.
struct Lcg {
  uint64_t s = 12345;
  long draws = 0;
  double next() {
    s = (s * 1103515245u + 12345u) % (uint64_t{1} << 31);
    ++draws;
    return static_cast<double>(s) / 2147483648.0;
  }
};

struct XZ {
  double x = 0, z = 0;
};

struct StaticBox {
  int index = 0;  // its draw, 0..299
  bool upper = false;
  double cx = 0, cy = 0, cz = 0, sx = 0, sy = 0, sz = 0;
};

struct Point3 {
  double x = 0, y = 0, z = 0;
};

inline constexpr double kGroundTop = 0;
inline constexpr double kUpperTop = 5;
inline constexpr int kStaticDraws = 300;
inline constexpr int kDynamicBoxes = 60;
inline constexpr int kTriggers = 150;
inline constexpr int kPatrolPoints = 16;
// The player's loop, corner to corner and back to the first.
inline constexpr XZ kLoop[4] = {{-15, -15}, {15, -15}, {15, -10}, {-15, -10}};

struct Layout {
  std::vector<XZ> patrol;        // on the ground floor, y = 0
  std::vector<StaticBox> boxes;  // placed ones only, in draw order
  std::vector<Point3> dynamic;   // spawn points of the falling boxes (0.5 cubed)
  std::vector<Point3> triggers;  // centres of the 2 x 2 x 2 volumes
  int placedGround = 0, placedUpper = 0;
  long placedIndexSum = 0;
  Lcg rng;  // as the world left it: the agent's patrol draws carry on from here
};

// Draws the world: patrol points, static boxes, dynamic boxes, triggers, in that order.
Layout generate();

// The line both sides compare character for character:
// "v2 draws=... s=... placed ground=... upper=... placed_idx=... sum_static=... ...".
std::string digest(const Layout& w);

// Is a ground box with this footprint kept clear of the patrol points, the stairs and the
// player's loop band? (Footprint grown by 1.0; every test closed, so touching counts.)
bool groundBoxAllowed(const std::vector<XZ>& patrol, double cx, double cz, double sx, double sz);

}  // namespace vetla::workload
