// The house's benchmark views (eye position, pitch and yaw in degrees), shared by the frame
// benchmark and the occlusion test that checks nothing culled from them would show.
#pragma once

namespace vetla::bench {

struct HouseView {
  const char* name;
  float x, y, z, pitch, yaw;
};

inline constexpr HouseView kHouseViews[] = {
    {"hall from the front door", 0, 2.2f, -9, 5, 0},
    {"upper hall", 0, 6.6f, -9, 5, 0},
    {"VR", -5, 2.2f, -9, 5, -60},
    {"kitchen", 5, 2.2f, -9, 5, 45},
    {"attic", 13, 11, 0, 10, -90},
    {"cellar", 3, -2.2f, -9, 5, -30},
    {"backyard toward the house", 0, 2.2f, 30, 5, 180},
    {"garage", 28, 2.2f, -6, 5, -45},
    {"front yard toward the house", 4, 2.2f, -20, 3, 0},
};

}  // namespace vetla::bench
