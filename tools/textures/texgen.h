// The game's pattern generator: a texture is a small text recipe of layers (noise, cells,
// planks, bricks, stains...) coloured by ramps and blended in order, rendered to RGBA8. The same
// code runs in the build (which renders every recipe to a PNG to check and look at) and in the
// renderer (which makes a texture from its recipe the first time it is used), so the repository
// holds no pictures. Every pattern repeats over the unit square, so every texture tiles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetla::texgen {

// --- Building blocks. Coordinates are in 0..1 over the texture; `period` counts lattice cells
// across it, so each function repeats exactly once over the unit square. Results are in 0..1.
float valueNoise(float u, float v, int periodX, int periodY, uint32_t seed);
float perlinNoise(float u, float v, int periodX, int periodY, uint32_t seed);
// Fractal sums of the above: each octave doubles the periods and scales by `persistence`.
float fbm(float u, float v, int periodX, int periodY, int octaves, float persistence, uint32_t seed,
          bool perlin = false);
struct CellSample {
  float f1, f2;  // distances to the nearest and second nearest points, in cell sizes
  float id;      // a random value of the nearest point's cell
};
CellSample cellular(float u, float v, int cells, uint32_t seed);

enum class Pattern {
  Fill,
  Noise,
  Perlin,
  Cells,
  Stripes,
  Saw,
  Checker,
  Planks,
  Bricks,
  Motif,
  Radial,
  Ring,
  Stains,
  Streaks,
  Scratches
};
enum class Blend { Normal, Multiply, Screen, Overlay, Add, Darken, Lighten, Cut };

struct Stop {
  float at = 0;
  std::array<float, 4> rgba{0, 0, 0, 1};
};

struct Layer {
  Pattern pattern = Pattern::Fill;
  std::array<float, 4> args{};  // the pattern's numbers, defaults filled in
  int mode = 0;                 // the pattern's word (axis, cell value, motif shape, stain kind)
  uint32_t seed = 0;            // 0: derived from the recipe's seed and the layer's place
  std::vector<Stop> ramp;       // empty: black to white
  bool mask = false;            // the value also scales the colour's alpha
  Blend blend = Blend::Normal;
  float opacity = 1;
  float warpAmount = 0;  // domain warp by noise, in texture widths
  int warpScale = 4;
  float lo = 0, hi = 1;  // levels
  float power = 1;
  bool invert = false;
  int line = 0;  // where the layer starts in the recipe
};

struct Recipe {
  int width = 256, height = 256;
  uint32_t seed = 1;
  std::vector<Layer> layers;
};

// Rows top first, 4 bytes a pixel, straight (not premultiplied) alpha.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a recipe; on failure returns false and sets `error` to "line N: what was expected".
bool parse(std::string_view text, Recipe& out, std::string& error);
Image render(const Recipe& recipe);

}  // namespace vetla::texgen
