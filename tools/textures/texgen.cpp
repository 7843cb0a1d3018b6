/*
 * Renders tiling textures from text recipes. Parsing yields a list of layers, each a pattern with
 * settings, and rendering composites them in order onto one float canvas. For each pixel a layer's
 * value passes through levels, power and invert, then picks a ramp colour that is blended in.
 * Stains, streaks and scratches are drawn into a buffer first, while the other patterns are
 * computed at a point. Row and lattice indices wrap by their period so that opposite edges meet,
 * and randomness is hashed from indices and a seed, so threads share no generator.
 */
#include "textures/texgen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <thread>

#include "recipes/recipe_tool.h"

namespace vetla::texgen {

namespace {

constexpr float kTau = 6.2831853f;

// --- Random numbers: integer hashes, so a recipe gives the same pixels on every run.

uint32_t mix(uint32_t h) {
  // Each step can be undone, so different inputs never collapse to the same output. The shifts
  // carry high bits down and the multiplications carry low bits up.
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
// Each input has its own multiplier, so swapping x and y gives another hash. The casts and sums
// wrap modulo 2^32, which makes negative coordinates usable too.
uint32_t hash3(int x, int y, uint32_t s) {
  return mix(static_cast<uint32_t>(x) * 0x8da6b343u + static_cast<uint32_t>(y) * 0xd8163841u +
             s * 0xcb1ab31fu);
}
// Keeps the top 24 bits, which a float holds exactly, so the result starts at 0 and stays below 1:
// the largest is 16777215 / 16777216.
float rnd(int x, int y, uint32_t s) { return static_cast<float>(hash3(x, y, s) >> 8) * (1.0f / 16777216.0f); }

// A C++ remainder takes the sign of the dividend, so a negative one is moved up: for n = 8, -3 % 8
// is -3 and becomes 5. The first test saves the division for indices already in range.
int wrapIndex(int i, int n) {
  if (i >= 0 && i < n) return i;
  int m = i % n;
  return m < 0 ? m + n : m;
}
// Lattice indices of a coordinate that is already within (or just beside) one period.
int wrapNear(int i, int n) { return i >= n ? i - n : (i < 0 ? i + n : i); }
float len2d(float x, float y) { return std::sqrt(x * x + y * y); }
float wrap01(float u) { return u - std::floor(u); }
// This curve has no slope and no curvature at 0 and 1, so noise built on it shows no creases along
// the lattice lines.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Edges may be given in falling order: smoothstep(1, 0.55, x) is 1 below 0.55 and 0 above 1, which
// the drawing code uses for soft borders. Equal edges would divide by zero and become a hard step
// instead.
float smoothstep(float e0, float e1, float x) {
  if (e0 == e1) return x < e0 ? 0.0f : 1.0f;
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Distance on the torus the texture wraps onto (coordinates in 0..1).
float wrapDelta(float d) {
  // Takes the shorter way round: 0.1 and 0.9 are 0.8 apart directly but 0.2 apart across the edge.
  d = std::fabs(d);
  d -= std::floor(d);
  return std::min(d, 1 - d);
}

// --- Parsing.

bool colour(const std::string& s, std::array<float, 4>& out);

// Colours are written #rrggbb, so a comment is a '#' word that is not a colour, and the rest of
// its line ("# note" or "#note").
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::array<float, 4> c{};
  for (std::string s; in >> s;) {
    if (s[0] == '#' && !colour(s, c)) break;
    w.push_back(s);
  }
  return w;
}

bool number(const std::string& s, float& out) { return recipes::parseNumber(s, out); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Alpha starts opaque and only the nine-character form replaces it. A pair such as 80 is 128 /
// 255, about 0.502. On failure, out may already be partly written.
bool colour(const std::string& s, std::array<float, 4>& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  out[3] = 1;
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return true;
}

// The limits are inclusive. They also protect the drawing code, which casts counts to int and
// divides by them without checking again.
struct Arg {
  const char* name;
  float lo, hi, fallback;  // fallback < -1e8: copy the first argument
  bool whole;
};

// A word's position in modes is the number stored in layer.mode, so reordering the list changes
// what gets drawn. Stripes and saw list x and y in opposite orders, and evaluate relies on that.
struct PatternSpec {
  const char* name;
  Pattern pattern;
  int required;
  std::vector<Arg> args;
  std::vector<const char*> modes;  // optional word anywhere among the numbers
};

// Lies far outside the range of every argument, so it cannot be confused with a real default.
// "noise 6" uses it to give FY the same 6 as FX.
constexpr float kCopy = -1e9f;

// Built on first use, then shared by parsing and error messages. The drawing code reads arguments
// by position, SHIFT of bricks as args[3] for example, so the order within an entry must match it.
const std::vector<PatternSpec>& patterns() {
  static const std::vector<PatternSpec> specs = {
      {"fill", Pattern::Fill, 0, {}, {}},
      {"noise",
       Pattern::Noise,
       1,
       {{"FX", 1, 256, 4, true},
        {"FY", 1, 256, kCopy, true},
        {"OCTAVES", 1, 8, 4, true},
        {"PERSISTENCE", 0, 1, 0.5f, false}},
       {}},
      {"perlin",
       Pattern::Perlin,
       1,
       {{"FX", 1, 256, 4, true},
        {"FY", 1, 256, kCopy, true},
        {"OCTAVES", 1, 8, 4, true},
        {"PERSISTENCE", 0, 1, 0.5f, false}},
       {}},
      {"cells", Pattern::Cells, 1, {{"N", 1, 128, 8, true}}, {"f1", "f2", "edge", "id"}},
      {"stripes", Pattern::Stripes, 1, {{"N", 1, 256, 8, true}}, {"x", "y"}},
      {"saw", Pattern::Saw, 1, {{"N", 1, 256, 8, true}}, {"y", "x"}},
      {"checker", Pattern::Checker, 1, {{"N", 1, 256, 8, true}, {"M", 1, 256, kCopy, true}}, {}},
      {"planks",
       Pattern::Planks,
       2,
       {{"ROWS", 1, 64, 4, true},
        {"BOARDS", 1, 16, 2, true},
        {"SEAM", 0, 0.5f, 0.04f, false},
        {"GRAIN", 0, 64, 6, false}},
       {"x", "y"}},
      {"bricks",
       Pattern::Bricks,
       2,
       {{"ROWS", 1, 64, 8, true},
        {"COLS", 1, 64, 4, true},
        {"MORTAR", 0, 0.5f, 0.08f, false},
        {"SHIFT", 0, 1, 0.5f, false}},
       {}},
      {"motif",
       Pattern::Motif,
       2,
       {{"COLS", 1, 64, 4, true}, {"ROWS", 1, 64, 4, true}, {"SIZE", 0, 1, 0.3f, false}},
       {"dot", "diamond", "flower", "cross"}},
      {"radial",
       Pattern::Radial,
       0,
       {{"INNER", 0, 2, 0, false},
        {"OUTER", 0, 2, 0.5f, false},
        {"CX", 0, 1, 0.5f, false},
        {"CY", 0, 1, 0.5f, false}},
       {}},
      {"ring",
       Pattern::Ring,
       2,
       {{"RADIUS", 0, 1, 0.4f, false}, {"WIDTH", 0, 1, 0.05f, false}, {"SOFT", 0, 1, 0.01f, false}},
       {}},
      {"stains",
       Pattern::Stains,
       2,
       {{"COUNT", 1, 200, 8, true}, {"SIZE", 0, 0.5f, 0.1f, false}},
       {"soft", "rim", "sharp"}},
      {"streaks",
       Pattern::Streaks,
       2,
       {{"COUNT", 1, 400, 8, true}, {"LENGTH", 0, 1, 0.3f, false}, {"WIDTH", 0, 0.1f, 0.008f, false}},
       {}},
      {"scratches",
       Pattern::Scratches,
       2,
       {{"COUNT", 1, 400, 20, true}, {"LENGTH", 0, 1, 0.1f, false}, {"WIDTH", 0, 0.05f, 0.003f, false}},
       {}},
  };
  return specs;
}

// Required arguments stand bare and optional ones in brackets, so cells reads: "cells" expects N
// [f1|f2|edge|id].
std::string usage(const PatternSpec& p) {
  // Appended piece by piece: GCC 12 at -O3 mistakes the chained form for an overlapping copy.
  std::string u = "\"";
  u += p.name;
  u += "\" expects";
  for (size_t i = 0; i < p.args.size(); ++i) {
    bool opt = static_cast<int>(i) >= p.required;
    u += opt ? " [" : " ";
    u += p.args[i].name;
    if (opt) u += "]";
  }
  if (!p.modes.empty()) {
    u += " [";
    for (size_t i = 0; i < p.modes.size(); ++i) u += std::string(i ? "|" : "") + p.modes[i];
    u += "]";
  }
  if (p.args.empty() && p.modes.empty()) u += " nothing more";
  return u;
}

std::string patternList() {
  std::string s;
  for (const PatternSpec& p : patterns()) s += std::string(s.empty() ? "" : ", ") + p.name;
  return s;
}

// Reads "layer <pattern> args..." into `layer`; returns the error text or "".
std::string readLayer(const std::vector<std::string>& w, Layer& layer) {
  const PatternSpec* chosen = nullptr;
  if (w.size() >= 2)
    for (const PatternSpec& p : patterns())
      if (w[1] == p.name) chosen = &p;
  if (!chosen) return "\"layer\" expects a pattern: " + patternList();
  layer.pattern = chosen->pattern;
  std::vector<float> nums;
  bool haveMode = false;
  // The mode word may stand anywhere among the numbers, which keep their own order: "planks 4 x 2"
  // means 4 rows, 2 boards, mode x. A second mode word or an unknown one is an error.
  for (size_t i = 2; i < w.size(); ++i) {
    float f = 0;
    if (number(w[i], f)) {
      nums.push_back(f);
      continue;
    }
    auto m =
        std::find_if(chosen->modes.begin(), chosen->modes.end(), [&](const char* s) { return w[i] == s; });
    if (m == chosen->modes.end() || haveMode) return usage(*chosen) + ", not \"" + w[i] + "\"";
    layer.mode = static_cast<int>(m - chosen->modes.begin());
    haveMode = true;
  }
  if (static_cast<int>(nums.size()) < chosen->required || nums.size() > chosen->args.size())
    return usage(*chosen);
  for (size_t i = 0; i < chosen->args.size(); ++i) {
    const Arg& a = chosen->args[i];
    // The first argument is stored by the time a later one copies it. Defaults and copies then
    // pass the same range check as written numbers.
    float v = i < nums.size() ? nums[i] : (a.fallback == kCopy ? layer.args[0] : a.fallback);
    if (v < a.lo || v > a.hi || (a.whole && v != std::floor(v))) {
      std::ostringstream m;
      m << usage(*chosen) << "; " << a.name << " is " << (a.whole ? "a whole number" : "a number") << " from "
        << a.lo << " to " << a.hi;
      return m.str();
    }
    layer.args[i] = v;
  }
  // Shifted rows alternate, so an odd count would put two unshifted rows side by side at the wrap.
  if (chosen->pattern == Pattern::Bricks && layer.args[3] != 0 && static_cast<int>(layer.args[0]) % 2 == 1)
    return "\"bricks\" with shifted rows needs an even ROWS count, so the texture tiles";
  // A single row is allowed because row 0 is not shifted.
  if (chosen->pattern == Pattern::Motif && static_cast<int>(layer.args[1]) % 2 == 1 && layer.args[1] > 1)
    return "\"motif\" needs an even ROWS count (every other row is shifted), so the texture tiles";
  return "";
}

// Applies one line to the layer and returns the error text, or "" on success. An error may leave
// the layer half changed, but parse gives up at that point.
std::string readSetting(const std::vector<std::string>& w, Layer& layer) {
  const std::string& k = w[0];
  const size_t n = w.size() - 1;
  float a = 0, b = 0;
  if (k == "ramp") {
    const char* what =
        "\"ramp\" expects positions from 0 to 1 in order, each followed by a colour #rrggbb or #rrggbbaa";
    if (n == 0 || n % 2) return what;
    // A later ramp line replaces the earlier one instead of extending it.
    layer.ramp.clear();
    for (size_t i = 1; i < w.size(); i += 2) {
      Stop s;
      if (!number(w[i], s.at) || s.at < 0 || s.at > 1 || !colour(w[i + 1], s.rgba)) return what;
      // Equal positions are accepted and give a hard colour edge; a falling order would break the
      // search in rampColour.
      if (!layer.ramp.empty() && s.at < layer.ramp.back().at) return what;
      layer.ramp.push_back(s);
    }
  } else if (k == "color" || k == "colour") {
    Stop s;
    if (n != 1 || !colour(w[1], s.rgba)) return "\"" + k + "\" expects one colour #rrggbb or #rrggbbaa";
    // With a single stop, rampColour returns that colour for every value.
    layer.ramp = {s};
  } else if (k == "mask" || k == "invert") {
    if (n != 0) return "\"" + k + "\" takes nothing more";
    (k == "mask" ? layer.mask : layer.invert) = true;
  } else if (k == "blend") {
    static const std::pair<const char*, Blend> modes[] = {
        {"normal", Blend::Normal},   {"multiply", Blend::Multiply},
        {"screen", Blend::Screen},   {"overlay", Blend::Overlay},
        {"add", Blend::Add},         {"darken", Blend::Darken},
        {"lighten", Blend::Lighten}, {"cut", Blend::Cut}};
    const char* what =
        "\"blend\" expects normal|multiply|screen|overlay|add|darken|lighten|cut [OPACITY from 0 to 1]";
    if (n < 1 || n > 2) return what;
    auto m = std::find_if(std::begin(modes), std::end(modes), [&](auto& p) { return w[1] == p.first; });
    if (m == std::end(modes)) return what;
    layer.blend = m->second;
    if (n == 2) {
      if (!number(w[2], a) || a < 0 || a > 1) return what;
      layer.opacity = a;
    }
  } else if (k == "opacity") {
    if (n != 1 || !number(w[1], a) || a < 0 || a > 1) return "\"opacity\" expects a number from 0 to 1";
    layer.opacity = a;
  } else if (k == "warp") {
    const char* what = "\"warp\" expects AMOUNT from 0 to 0.5 [SCALE, a whole number from 1 to 64]";
    if (n < 1 || n > 2 || !number(w[1], a) || a < 0 || a > 0.5f) return what;
    layer.warpAmount = a;
    if (n == 2) {
      if (!number(w[2], b) || b < 1 || b > 64 || b != std::floor(b)) return what;
      layer.warpScale = static_cast<int>(b);
    }
  } else if (k == "levels") {
    // LOW strictly below HIGH also matters to render, which divides by their difference.
    if (n != 2 || !number(w[1], a) || !number(w[2], b) || a >= b)
      return "\"levels\" expects LOW HIGH with LOW below HIGH";
    layer.lo = a, layer.hi = b;
  } else if (k == "power") {
    if (n != 1 || !number(w[1], a) || a <= 0 || a > 16) return "\"power\" expects a number above 0, up to 16";
    layer.power = a;
  } else if (k == "seed") {
    if (n != 1 || !number(w[1], a) || a < 0 || a > 4294967295.0f || a != std::floor(a))
      return "\"seed\" expects a whole number from 0";
    layer.seed = static_cast<uint32_t>(a);
  } else {
    return "unknown word \"" + k +
           "\" (expected size, seed, layer, or a layer's ramp, color, mask, blend, opacity, warp, levels, "
           "power, invert)";
  }
  return "";
}

// --- Patterns that are drawn into a buffer first (stains, streaks, scratches).

struct Field {
  // One value per pixel. Reads and writes wrap, so a mark that runs off one side comes back in on
  // the other.
  int w = 0, h = 0;
  std::vector<float> v;
  float& at(int x, int y) { return v[static_cast<size_t>(wrapIndex(y, h)) * w + wrapIndex(x, w)]; }
  // Screen accumulation: overlapping marks deepen without passing 1.
  void add(int x, int y, float a) {
    // Two marks of 0.5 give 1 - 0.5 * 0.5 = 0.75.
    float& d = at(x, y);
    d = 1 - (1 - d) * (1 - clamp01(a));
  }
  float sample(float u, float v2) const {
    // Blends the four nearest pixels. Subtracting half a pixel puts pixel centres on whole
    // numbers, so sampling at a centre returns the stored value: at width 64, u = 0.5 / 64 gives x
    // = 0. Points in between turn up when a layer is warped.
    float x = u * w - 0.5f, y = v2 * h - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto g = [&](int xx, int yy) { return v[static_cast<size_t>(wrapIndex(yy, h)) * w + wrapIndex(xx, w)]; };
    return lerp(lerp(g(x0, y0), g(x0 + 1, y0), fx), lerp(g(x0, y0 + 1), g(x0 + 1, y0 + 1), fx), fy);
  }
};

// Draws discs with edges frayed by noise. A stain's place, size and strength are hashed from its
// index, so a higher COUNT adds stains without moving the earlier ones.
void drawStains(Field& f, const Layer& l, uint32_t seed) {
  const int count = static_cast<int>(l.args[0]);
  const bool rim = l.mode == 1;
  // One noise field for the ragged edges of all stains, looked up by pixel.
  std::vector<float> edge(static_cast<size_t>(f.w) * f.h);
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      edge[static_cast<size_t>(y) * f.w + x] =
          fbm((x + 0.5f) / f.w, (y + 0.5f) / f.h, 8, 8, 2, 0.5f, seed + 77) - 0.5f;
  for (int i = 0; i < count; ++i) {
    float cx = rnd(i, 0, seed) * f.w, cy = rnd(i, 1, seed) * f.h;
    // Between half and one and a half times SIZE, as a share of the width, and at least one pixel:
    // SIZE 0.1 at width 256 gives 12.8 to 38.4 pixels.
    float r = std::max(1.0f, l.args[1] * (0.5f + rnd(i, 2, seed)) * f.w);
    float strength = 0.55f + 0.45f * rnd(i, 3, seed);
    int reach = static_cast<int>(r * 1.4f) + 2;
    for (int y = -reach; y <= reach; ++y)
      for (int x = -reach; x <= reach; ++x) {
        int px = static_cast<int>(cx) + x, py = static_cast<int>(cy) + y;
        float d = len2d(px + 0.5f - cx, py + 0.5f - cy) / r;
        // The noise lies within 0.5 of zero, so here e is at least 1.4 - 0.275 = 1.125, past the
        // falloff's end at 1. A rim has only a trace left at that distance.
        if (d > 1.4f) continue;
        float e = d + 0.55f * edge[static_cast<size_t>(wrapIndex(py, f.h)) * f.w + wrapIndex(px, f.w)];
        // Both falloffs reach 0 at e = 1, but mode 2 takes 0.08 of the radius to get there and the
        // others 0.45.
        float a = l.mode == 2 ? smoothstep(1.0f, 0.92f, e) : smoothstep(1.0f, 0.55f, e);
        if (rim) {
          // A tide mark: the stain's edge darker than its middle.
          float k = (e - 0.92f) / 0.09f;
          // The middle keeps 30% of its depth, and a bell curve of height 0.9 is added around e =
          // 0.92. Beyond three widths the curve is below about 0.0001, so exp is skipped.
          a = 0.3f * a + (k > -3.0f && k < 3.0f ? 0.9f * std::exp(-k * k) : 0.0f);
        }
        if (a > 0) f.add(px, py, a * strength);
      }
  }
}

void drawStreaks(Field& f, const Layer& l, uint32_t seed) {
  const int count = static_cast<int>(l.args[0]);
  for (int i = 0; i < count; ++i) {
    float x0 = rnd(i, 0, seed) * f.w, y0 = rnd(i, 1, seed) * f.h;
    float len = l.args[1] * (0.4f + 1.2f * rnd(i, 2, seed)) * f.h;
    // The floor of 0.8 pixels keeps fine streaks visible on small textures.
    float width = std::max(0.8f, l.args[2] * (0.6f + 0.8f * rnd(i, 3, seed)) * f.w);
    float strength = 0.6f + 0.4f * rnd(i, 4, seed);
    float wobble = (rnd(i, 5, seed) - 0.5f) * width * 3;
    for (int y = 0; y <= static_cast<int>(len); ++y) {
      // Runs from 0 at the source to about 1 at the tip. The max avoids a division by zero when
      // LENGTH is 0.
      float t = y / std::max(len, 1.0f);
      float xc = x0 + wobble * std::sin(t * 5.0f + i);
      float half = width * 0.5f * (1 - 0.45f * t);
      // A drop gathers at the lower end.
      if (t > 0.9f) half *= 1 + 0.8f * std::sin((t - 0.9f) / 0.1f * 3.14159f);
      int reach = static_cast<int>(half) + 2;
      for (int x = -reach; x <= reach; ++x) {
        // Sideways distance from the pixel's centre to the streak's centre line; the edge below is
        // softened over 1.4 pixels around half.
        float d = std::fabs(static_cast<int>(xc) + x + 0.5f - xc);
        // It fades in where it leaves its source and thins as it runs.
        float a =
            smoothstep(half + 0.7f, half - 0.7f, d) * strength * (1 - 0.6f * t) * smoothstep(0.0f, 0.12f, t);
        if (a > 0) f.add(static_cast<int>(xc) + x, static_cast<int>(y0) + y, a);
      }
    }
  }
}

// Each scratch is a straight segment at a random angle. Pixels in a box around it are shaded by
// their distance to the segment; the box may leave the texture, as Field::add wraps its
// coordinates.
void drawScratches(Field& f, const Layer& l, uint32_t seed) {
  const int count = static_cast<int>(l.args[0]);
  for (int i = 0; i < count; ++i) {
    float x0 = rnd(i, 0, seed) * f.w, y0 = rnd(i, 1, seed) * f.h;
    float ang = rnd(i, 2, seed) * kTau;
    float len = l.args[1] * (0.4f + 1.2f * rnd(i, 3, seed)) * f.w;
    float half = std::max(0.4f, l.args[2] * f.w * 0.5f);
    float strength = 0.4f + 0.6f * rnd(i, 4, seed);
    float dx = std::cos(ang) * len, dy = std::sin(ang) * len;
    // Two pixels beyond the half width leave room for the soft edge, which reaches 0.6 pixels out.
    int xa = static_cast<int>(std::floor(std::min(x0, x0 + dx) - half - 2));
    int xb = static_cast<int>(std::ceil(std::max(x0, x0 + dx) + half + 2));
    int ya = static_cast<int>(std::floor(std::min(y0, y0 + dy) - half - 2));
    int yb = static_cast<int>(std::ceil(std::max(y0, y0 + dy) + half + 2));
    // A LENGTH of 0 makes dx and dy zero; the floor keeps the division below finite.
    float ll = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) {
        float px = x + 0.5f - x0, py = y + 0.5f - y0;
        // Nearest point on the segment as a fraction of its length, clamped so pixels past an end
        // measure to that end. With dx = 10 and dy = 0, a pixel at px = 4, py = 3 gives t = 0.4
        // and d = 3.
        float t = std::clamp((px * dx + py * dy) / ll, 0.0f, 1.0f);
        float d = len2d(px - t * dx, py - t * dy);
        // Thin at both ends, as a scratch fades in and out.
        float taper = std::sin(t * 3.14159f);
        float a = smoothstep(half * taper + 0.6f, half * taper - 0.6f, d) * strength;
        if (a > 0) f.add(x, y, a);
      }
  }
}

// --- Analytic patterns.

struct Ctx {
  // Everything evaluate needs for one layer, read by several threads at once. The layer is held by
  // reference, so the recipe must outlive this. field stays empty unless the pattern is drawn into
  // a buffer first.
  const Layer& l;
  uint32_t seed;
  int W, H;
  Field field;
};

// Finds the board under the point, then combines its tone, grain, knot and worn edges and darkens
// the seam to 0.
float planks(const Ctx& c, float u, float v) {
  const Layer& l = c.l;
  // Boards along y are boards along x with the axes swapped.
  const int W = l.mode == 1 ? c.H : c.W, H = l.mode == 1 ? c.W : c.H;
  if (l.mode == 1) std::swap(u, v);
  const int rows = static_cast<int>(l.args[0]), boards = static_cast<int>(l.args[1]);
  // Splits v into a row and a place within it: v = 0.3 with 4 rows gives fy = 1.2, so row 1 and ly
  // = 0.2. The same is done along the board further down.
  float fy = v * rows;
  int row = static_cast<int>(std::floor(fy));
  float ly = fy - row;
  row = wrapIndex(row, rows);
  // Each row slides by its own random amount, so board ends do not line up. Wrapping before
  // scaling lets a board continue across the texture's edge.
  float fx = wrap01(u + rnd(row, 0, c.seed)) * boards;
  int board = static_cast<int>(std::floor(fx));
  float lx = fx - board;
  board = wrapIndex(board, boards);
  // Distance to the nearest seam in pixels; the seam's width is a fraction of a board's width.
  const float boardW = static_cast<float>(H) / rows, boardL = static_cast<float>(W) / boards;
  // Both distances are turned into pixels before they are compared, so seams are equally wide
  // along and across long boards.
  float d = std::min(std::min(ly, 1 - ly) * boardW, std::min(lx, 1 - lx) * boardL);
  float seamHalf = l.args[2] * boardW * 0.5f;
  // Rises from 0 to 1 over one pixel beyond the seam, so a thin line remains even with SEAM at 0.
  float open = smoothstep(seamHalf, seamHalf + 1.0f, d);
  uint32_t id = hash3(row, board, c.seed);
  float tone = static_cast<float>(id >> 8) * (1.0f / 16777216.0f);
  // Grain runs along the board, waving slowly; a random phase keeps neighbours apart.
  float wave = fbm(u, v, 2, rows * 3, 4, 0.5f, c.seed + 11, true);
  float g = 0.5f + 0.5f * std::sin(kTau * (l.args[3] * ly + 3.0f * wave + tone * 7.0f));
  // Cubing narrows the bright crests, which 1 - g below turns into thin dark lines.
  g = g * g * g;
  // Some boards carry a knot: a dark oval that the grain darkens around.
  float knot = 0;
  // True for about one board in four. The tone comes from the upper 24 bits, so it has no tie to
  // these two.
  if ((id & 3) == 0) {
    float kx = 0.2f + 0.6f * rnd(row, board + 100, c.seed), ky = 0.3f + 0.4f * rnd(row, board + 200, c.seed);
    // Measured against the board's width in both directions, so the knot keeps its oval shape on
    // boards of any length: 0.22 of the width along the board and 0.14 across.
    float ex = (lx - kx) * boardL / (boardW * 0.22f), ey = (ly - ky) / 0.14f;
    knot = std::exp(-(ex * ex + ey * ey));
  }
  // Tone and grain share the range 0.3 to 1, at 60% and 40%; only knots, edges and seams go
  // darker.
  float wood = 0.3f + 0.7f * (0.6f * tone + 0.4f * (1 - g));
  wood *= 1 - 0.5f * knot;
  // The edges of each board are a little darker, worn and dirty.
  wood *= 0.8f + 0.2f * smoothstep(seamHalf, seamHalf + boardW * 0.15f, d);
  return std::max(wood * open, 0.0f);
}

// Splits the wall into rows and columns as planks does, but with a regular shift. Mortar is 0, and
// a brick has one random tone between 0.3 and 1, dimmed by up to 30% near its edges.
float bricks(const Ctx& c, float u, float v) {
  const Layer& l = c.l;
  const int rows = static_cast<int>(l.args[0]), cols = static_cast<int>(l.args[1]);
  float fy = v * rows;
  int row = static_cast<int>(std::floor(fy));
  float ly = fy - row;
  row = wrapIndex(row, rows);
  // Odd rows move by SHIFT of one brick: with 4 columns and 0.5 that is 0.125 of the texture. The
  // row is wrapped before this, so row % 2 is 0 or 1.
  float fx = wrap01(u + (row % 2) * l.args[3] / cols) * cols;
  int col = static_cast<int>(std::floor(fx));
  float lx = fx - col;
  col = wrapIndex(col, cols);
  const float bh = static_cast<float>(c.H) / rows, bw = static_cast<float>(c.W) / cols;
  float d = std::min(std::min(ly, 1 - ly) * bh, std::min(lx, 1 - lx) * bw);
  float half = l.args[2] * bh * 0.5f;
  float inside = smoothstep(half, half + 1.0f, d);
  float bevel = smoothstep(half, half + bh * 0.2f + 1.0f, d);
  float tone = rnd(row, col, c.seed);
  return inside * (0.3f + 0.7f * tone) * (0.7f + 0.3f * bevel);
}

// Repeats one shape per grid cell, with odd rows moved by half a cell. Shapes are described by a
// distance in pixels, so the final step can soften the border by about the same amount at any cell
// size.
float motif(const Ctx& c, float u, float v) {
  const Layer& l = c.l;
  const int cols = static_cast<int>(l.args[0]), rows = static_cast<int>(l.args[1]);
  float fy = v * rows;
  int row = static_cast<int>(std::floor(fy));
  float ly = fy - row;
  row = wrapIndex(row, rows);
  float fx = wrap01(u + (row % 2) * 0.5f / cols) * cols;
  float lx = fx - std::floor(fx);
  const float cw = static_cast<float>(c.W) / cols, ch = static_cast<float>(c.H) / rows;
  float px = (lx - 0.5f) * cw, py = (ly - 0.5f) * ch;
  // Based on the shorter side, so shapes are not stretched in oblong cells. At SIZE 0.5 a dot just
  // touches the nearer sides of its cell; anything larger is cut off there.
  float r = l.args[2] * std::min(cw, ch);
  float d = 0;  // signed distance in pixels, negative inside
  switch (l.mode) {
    case 0:
      d = len2d(px, py) - r;
      break;
    case 1:
      // Across a slanted side this sum grows 1.4142 times as fast as the real distance, hence the
      // factor.
      d = (std::fabs(px) + std::fabs(py) - r) * 0.7071f;
      break;
    case 2: {
      float th = std::atan2(py, px);
      // The absolute cosine peaks five times per turn, which makes five petals between 0.55 r and
      // r long.
      float petal = r * (0.55f + 0.45f * std::fabs(std::cos(2.5f * th)));
      d = len2d(px, py) - petal;
      break;
    }
    default: {
      float arm = r * 0.28f;
      // Two crossed bars, each 2 r long and 0.56 r wide. Taking the smaller of the two distances
      // joins them into one shape.
      float d1 = std::max(std::fabs(px) - arm, std::fabs(py) - r);
      float d2 = std::max(std::fabs(py) - arm, std::fabs(px) - r);
      d = std::min(d1, d2);
    }
  }
  return smoothstep(0.75f, -0.75f, d);
}

// Gives the layer's raw value at a point, before levels, power and invert. render calls it from
// several threads, so it must only read from c.
float evaluate(const Ctx& c, float u, float v) {
  const Layer& l = c.l;
  const auto& a = l.args;
  switch (l.pattern) {
    case Pattern::Fill:
      return 1;
    case Pattern::Noise:
    case Pattern::Perlin:
      return fbm(u, v, static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), a[3], c.seed,
                 l.pattern == Pattern::Perlin);
    case Pattern::Cells: {
      CellSample s = cellular(u, v, static_cast<int>(a[0]), c.seed);
      switch (l.mode) {
        case 0:
          return clamp01(s.f1);
        case 1:
          // The second distance is never shorter than the first, so it is scaled down to lose less
          // to the clamp.
          return clamp01(s.f2 * 0.7f);
        case 2:
          return clamp01(s.f2 - s.f1);
        default:
          return s.id;
      }
    }
    case Pattern::Stripes:
      // N is a whole number, so the wave ends the texture in the phase it started with.
      return 0.5f + 0.5f * std::cos(kTau * a[0] * (l.mode == 0 ? u : v));
    case Pattern::Saw:
      return wrap01(a[0] * (l.mode == 0 ? v : u));
    case Pattern::Checker:
      return static_cast<float>(
          (static_cast<int>(std::floor(u * a[0])) + static_cast<int>(std::floor(v * a[1]))) & 1);
    case Pattern::Planks:
      return planks(c, u, v);
    case Pattern::Bricks:
      return bricks(c, u, v);
    case Pattern::Motif:
      return motif(c, u, v);
    case Pattern::Radial: {
      // Measured the shorter way round, so a glow centred near one edge spills over to the
      // opposite one. The value falls from 1 at INNER to 0 at OUTER; with INNER the larger, it
      // rises outward instead.
      float d = len2d(wrapDelta(u - a[2]), wrapDelta(v - a[3]));
      return 1 - smoothstep(a[0], a[1], d);
    }
    case Pattern::Ring: {
      float d = len2d(wrapDelta(u - 0.5f), wrapDelta(v - 0.5f));
      // Full value across WIDTH, then a fade over SOFT on both sides: RADIUS 0.4 and WIDTH 0.05
      // are solid from 0.375 to 0.425.
      return 1 - smoothstep(a[1] * 0.5f, a[1] * 0.5f + a[2], std::fabs(d - a[0]));
    }
    case Pattern::Stains:
    case Pattern::Streaks:
    case Pattern::Scratches:
      return c.field.sample(u, v);
  }
  return 0;
}

std::array<float, 4> rampColour(const std::vector<Stop>& ramp, float t) {
  if (ramp.empty()) return {t, t, t, 1};
  if (t <= ramp.front().at) return ramp.front().rgba;
  for (size_t i = 1; i < ramp.size(); ++i)
    if (t <= ramp[i].at) {
      const Stop &a = ramp[i - 1], &b = ramp[i];
      float k = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1;
      return {lerp(a.rgba[0], b.rgba[0], k), lerp(a.rgba[1], b.rgba[1], k), lerp(a.rgba[2], b.rgba[2], k),
              lerp(a.rgba[3], b.rgba[3], k)};
    }
  return ramp.back().rgba;
}

// d is the colour already there and s the layer's. Overlay multiplies dark values and screens
// light ones, and both formulas give s at d = 0.5, so there is no jump. composite handles normal
// and cut itself.
float blendChannel(Blend b, float d, float s) {
  switch (b) {
    case Blend::Multiply:
      return d * s;
    case Blend::Screen:
      return 1 - (1 - d) * (1 - s);
    case Blend::Overlay:
      return d < 0.5f ? 2 * d * s : 1 - 2 * (1 - d) * (1 - s);
    case Blend::Add:
      return std::min(1.0f, d + s);
    case Blend::Darken:
      return std::min(d, s);
    case Blend::Lighten:
      return std::max(d, s);
    default:
      return s;
  }
}

// Blends one colour into the RGBA pixel at d, whose colour is stored without being multiplied by
// its alpha.
void composite(float* d, const std::array<float, 4>& s, float alpha, Blend b) {
  if (b == Blend::Cut) {
    // Cut removes coverage and keeps the colour: an alpha of 0.25 leaves 75% of what was there.
    d[3] *= 1 - alpha;
    return;
  }
  if (b == Blend::Normal) {
    // Half coverage over half coverage gives 0.5 + 0.5 * 0.5 = 0.75. The colours are weighted by
    // their share of this and divided by it again below.
    float out = alpha + d[3] * (1 - alpha);
    // Where nothing covers the pixel yet it still takes the colour, so filtering toward a clear
    // pixel fades the colour out instead of darkening it toward black.
    for (int k = 0; k < 3; ++k) d[k] = out > 0 ? (s[k] * alpha + d[k] * d[3] * (1 - alpha)) / out : s[k];
    // Stored last, because the colour loop still needs the old coverage.
    d[3] = out;
    return;
  }
  // The other modes change colour where there is some already and leave coverage alone.
  for (int k = 0; k < 3; ++k) d[k] = lerp(d[k], blendChannel(b, d[k], s[k]), alpha);
}

}  // namespace

// --- Building blocks.

float valueNoise(float u, float v, int periodX, int periodY, uint32_t seed) {
  // Blends random values from the four surrounding lattice corners. Corners wrap by the period, so
  // the texture's edges match: with a period of 4, u = 0.9 gives x = 3.6 and blends corners 3 and
  // 0.
  float x = u * periodX, y = v * periodY;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = fade(x - ix), fy = fade(y - iy);
  int x0 = wrapIndex(ix, periodX), y0 = wrapIndex(iy, periodY);
  int x1 = wrapNear(x0 + 1, periodX), y1 = wrapNear(y0 + 1, periodY);
  return lerp(lerp(rnd(x0, y0, seed), rnd(x1, y0, seed), fx), lerp(rnd(x0, y1, seed), rnd(x1, y1, seed), fx),
              fy);
}

// Each corner contributes a random direction, one of eight, multiplied with the offset from that
// corner. The offset is zero at the corner itself, so lattice points come out at 0.5 and the
// variation lies between them.
float perlinNoise(float u, float v, int periodX, int periodY, uint32_t seed) {
  static const float gx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
  static const float gy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
  float x = u * periodX, y = v * periodY;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  int x0 = wrapIndex(ix, periodX), y0 = wrapIndex(iy, periodY);
  auto corner = [&](int cx, int cy, float ox, float oy) {
    uint32_t h = (hash3(wrapNear(x0 + cx, periodX), wrapNear(y0 + cy, periodY), seed) >> 13) & 7;
    return gx[h] * ox + gy[h] * oy;
  };
  float n00 = corner(0, 0, fx, fy), n10 = corner(1, 0, fx - 1, fy);
  float n01 = corner(0, 1, fx, fy - 1), n11 = corner(1, 1, fx - 1, fy - 1);
  float n = lerp(lerp(n00, n10, fade(fx)), lerp(n01, n11, fade(fx)), fade(fy));
  // With directions of length 1, n stays within about 0.7071 of zero, so this scale spreads it
  // over 0..1.
  return clamp01(0.5f + 0.7071f * n);
}

// Adds octaves of finer and weaker noise and divides by the total weight, which keeps the sum in
// 0..1. Two octaves at persistence 0.5 give (n0 + 0.5 * n1) / 1.5.
float fbm(float u, float v, int periodX, int periodY, int octaves, float persistence, uint32_t seed,
          bool perlin) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // A separate seed per octave; otherwise the octaves would draw on the same lattice values and
    // show related shapes.
    uint32_t s = seed + static_cast<uint32_t>(o) * 0x9e3779b9u;
    // Doubling keeps the periods whole, so each octave tiles: a period of 4 goes on to 8 and 16.
    int px = periodX << o, py = periodY << o;
    sum += amp * (perlin ? perlinNoise(u, v, px, py, s) : valueNoise(u, v, px, py, s));
    norm += amp;
    amp *= persistence;
  }
  return norm > 0 ? sum / norm : 0.5f;
}

// Scatters one point in each cell and finds the two nearest to (u, v), looking at the cell itself
// and its eight neighbours. Distances are in cells, and id is a random number belonging to the
// nearest point.
CellSample cellular(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  // Points in the nine cells are less than 2 away on each axis, so their squared distance stays
  // below 8 and replaces these starting values.
  CellSample s{64, 64, 0};  // squared distances until the end
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      // The wrapped index chooses the random point and the unwrapped one places it, so a neighbour
      // across the edge lies next door and not a whole texture away.
      int wx = wrapNear(wrapIndex(ix, cells) + dx, cells), wy = wrapNear(wrapIndex(iy, cells) + dy, cells);
      float qx = cx + 0.1f + 0.8f * rnd(wx, wy, seed), qy = cy + 0.1f + 0.8f * rnd(wx, wy, seed + 1);
      float d = (x - qx) * (x - qx) + (y - qy) * (y - qy);
      // The old nearest moves to second place before it is overwritten, which keeps f1 no larger
      // than f2.
      if (d < s.f1) {
        s.f2 = s.f1;
        s.f1 = d;
        s.id = rnd(wx, wy, seed + 2);
      } else if (d < s.f2) {
        s.f2 = d;
      }
    }
  s.f1 = std::sqrt(s.f1), s.f2 = std::sqrt(s.f2);
  return s;
}

// What a line means depends on whether a layer has begun. A seed before the first layer belongs to
// the recipe and a later one to the current layer, while size is accepted only before.
bool parse(std::string_view text, Recipe& out, std::string& error) {
  out = Recipe{};
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(n) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string& k = w[0];
    float a = 0, b = 0;
    if (k == "layer") {
      Layer layer;
      layer.line = n;
      std::string e = readLayer(w, layer);
      if (!e.empty()) return fail(e);
      out.layers.push_back(layer);
    } else if (k == "size") {
      const char* what = "\"size\" expects WIDTH [HEIGHT], whole numbers from 8 to 512";
      if (!out.layers.empty()) return fail("\"size\" comes before the first layer");
      if (w.size() < 2 || w.size() > 3 || !number(w[1], a)) return fail(what);
      // A single number makes the texture square.
      b = a;
      if (w.size() == 3 && !number(w[2], b)) return fail(what);
      for (float s : {a, b})
        if (s < 8 || s > 512 || s != std::floor(s)) return fail(what);
      out.width = static_cast<int>(a), out.height = static_cast<int>(b);
    } else if (k == "seed" && out.layers.empty()) {
      if (w.size() != 2 || !number(w[1], a) || a < 0 || a > 4294967295.0f || a != std::floor(a))
        return fail("\"seed\" expects a whole number from 0");
      out.seed = static_cast<uint32_t>(a);
    } else {
      // With no layer yet, the line is tried on a throwaway layer just to learn whether its word
      // is known. A known word gets the hint to start a layer first, an unknown one its own
      // message.
      Layer scratch;
      Layer& target = out.layers.empty() ? scratch : out.layers.back();
      std::string e = readSetting(w, target);
      if (out.layers.empty() && e.rfind("unknown word", 0) != 0)
        return fail("\"" + k + "\" belongs to a layer: start one with \"layer <pattern>\"");
      if (!e.empty()) return fail(e);
    }
  }
  if (out.layers.empty()) return error = "a recipe needs at least one \"layer\"", false;
  return true;
}

// Layers are drawn strictly in order, since each blends with the result so far; only the rows
// within a layer run in parallel. Colours stay in floats until the end, so rounding does not build
// up.
Image render(const Recipe& recipe) {
  Image img;
  img.width = recipe.width;
  img.height = recipe.height;
  const int W = recipe.width, H = recipe.height;
  std::vector<float> acc(static_cast<size_t>(W) * H * 4, 0.0f);
  for (size_t li = 0; li < recipe.layers.size(); ++li) {
    const Layer& l = recipe.layers[li];
    // A layer seed of 0 is replaced by one derived from the layer's position and the recipe's
    // seed, so two equal layers look different. Inserting a layer therefore changes the derived
    // seeds of those after it.
    Ctx c{l, l.seed ? l.seed : hash3(static_cast<int>(li) + 1, 0, recipe.seed), W, H, {}};
    if (l.pattern == Pattern::Stains || l.pattern == Pattern::Streaks || l.pattern == Pattern::Scratches) {
      // Marks can land anywhere in the buffer, so it is completed here before the threads start,
      // and they only read it.
      c.field.w = W, c.field.h = H;
      c.field.v.assign(static_cast<size_t>(W) * H, 0.0f);
      if (l.pattern == Pattern::Stains) drawStains(c.field, l, c.seed);
      if (l.pattern == Pattern::Streaks) drawStreaks(c.field, l, c.seed);
      if (l.pattern == Pattern::Scratches) drawScratches(c.field, l, c.seed);
    }
    const float range = l.hi - l.lo;
    auto rows = [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < W; ++x) {
          // Pixel centres: at width 64 the first is 0.5 / 64, about 0.0078.
          float u = (x + 0.5f) / W, v = (y + 0.5f) / H;
          if (l.warpAmount > 0) {
            // Noise is stretched to -1..1, so a point moves by at most the warp amount on each
            // axis. Both offsets are taken before u changes, and their different seeds keep the
            // two directions unrelated.
            float du = fbm(u, v, l.warpScale, l.warpScale, 3, 0.5f, c.seed + 101) * 2 - 1;
            float dv = fbm(u, v, l.warpScale, l.warpScale, 3, 0.5f, c.seed + 202) * 2 - 1;
            u = wrap01(u + l.warpAmount * du);
            v = wrap01(v + l.warpAmount * dv);
          }
          // Moves LOW to 0 and HIGH to 1 and cuts off the rest: with 0.2 and 0.6, a raw 0.5
          // becomes 0.75.
          float t = clamp01((evaluate(c, u, v) - l.lo) / range);
          // Must follow the clamp, as pow of a negative number with a fractional exponent is not a
          // number.
          if (l.power != 1) t = std::pow(t, l.power);
          if (l.invert) t = 1 - t;
          std::array<float, 4> col = rampColour(l.ramp, t);
          // With mask, the same t that picked the colour also scales its alpha, so invert affects
          // both.
          float alpha = col[3] * l.opacity * (l.mask ? t : 1.0f);
          composite(&acc[(static_cast<size_t>(y) * W + x) * 4], col, alpha, l.blend);
        }
    };
    // Pixels are independent, so bands of rows go to a few threads; the result does not depend
    // on how many.
    std::vector<std::thread> pool;
#ifdef __EMSCRIPTEN__
    const int bands = 1;  // the browser build has no threads
#else
    // hardware_concurrency may return 0 when the count is unknown, so at least one band is kept.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
#endif
    // Band 0 is left for the calling thread. The integer divisions cover each row once: 10 rows in
    // 4 bands split at 2, 5 and 7.
    for (int b = 1; b < bands; ++b) {
      try {
        pool.emplace_back(rows, H * b / bands, H * (b + 1) / bands);
      } catch (const std::system_error&) {
        rows(H * b / bands, H * (b + 1) / bands);  // no thread to be had: draw the band here
      }
    }
    rows(0, H / bands);
    // The next layer reads these pixels, and the threads use c by reference, so all of them must
    // finish before this round ends.
    for (std::thread& t : pool) t.join();
  }
  img.rgba.resize(acc.size());
  // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128.
  for (size_t i = 0; i < acc.size(); ++i) img.rgba[i] = static_cast<uint8_t>(clamp01(acc[i]) * 255.0f + 0.5f);
  return img;
}

}  // namespace vetla::texgen
