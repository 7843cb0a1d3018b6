// Texture recipes: the language's errors, repeatable pixels, seamless tiling of every shipped
// recipe, and the renderer making a texture from a recipe when there is no picture.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/render_service.h"
#include "gl_fixture.h"
#include "support/engine_fixture.h"
#include "textures/texgen.h"

using namespace vetla;
using namespace vetla::texgen;

namespace {

Image make(const std::string& text) {
  Recipe r;
  std::string error;
  EXPECT_TRUE(parse(text, r, error)) << error;
  return render(r);
}

// How far the last column is from the first (or the last row from the top row), against how far
// neighbouring columns are from each other inside the picture. A seamless texture's wrap is no
// rougher than its inside: near the average step, or no bigger than the biggest step inside (a
// mortar joint or a saw's edge may fall on the wrap, as on any other column).
struct Seam {
  double across = 0, inside = 0, biggest = 0;
  bool continues() const { return across <= std::max(2.0 * inside + 3.0, 1.1 * biggest); }
};
Seam seam(const Image& img, bool columns) {
  const int n = columns ? img.width : img.height, m = columns ? img.height : img.width;
  auto px = [&](int i, int j) { return columns ? img.at(i, j) : img.at(j, i); };
  auto diff = [&](int a, int b) {
    double d = 0;
    for (int j = 0; j < m; ++j)
      for (int k = 0; k < 4; ++k) d += std::abs(px(a, j)[k] - px(b, j)[k]);
    return d / (m * 4.0);
  };
  Seam s;
  s.across = diff(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) {
    double d = diff(i, i + 1);
    s.inside += d;
    s.biggest = std::max(s.biggest, d);
  }
  s.inside /= n - 1;
  return s;
}

}  // namespace

TEST(TextureRecipes, BadRecipesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"size 64\n", "a recipe needs at least one \"layer\""},
      {"# wood\n\nlayer woodgrain 4\n", "line 3: \"layer\" expects a pattern: fill, noise"},
      {"layer noise\n", "line 1: \"noise\" expects FX [FY] [OCTAVES] [PERSISTENCE]"},
      {"layer noise 4.5\n",
       "line 1: \"noise\" expects FX [FY] [OCTAVES] [PERSISTENCE]; FX is a whole number"},
      {"layer cells 8 round\n", "line 1: \"cells\" expects N [f1|f2|edge|id], not \"round\""},
      {"layer planks 4 2 0.05 6 9\n", "line 1: \"planks\" expects ROWS BOARDS [SEAM] [GRAIN] [x|y]"},
      {"layer bricks 7 4\n", "line 1: \"bricks\" with shifted rows needs an even ROWS count"},
      {"layer motif 4 3 0.2 dot\n", "line 1: \"motif\" needs an even ROWS count"},
      {"size 1024\nlayer fill\n", "line 1: \"size\" expects WIDTH [HEIGHT], whole numbers from 8 to 512"},
      {"layer fill\nsize 64\n", "line 2: \"size\" comes before the first layer"},
      {"ramp 0 #000000 1 #ffffff\nlayer fill\n", "line 1: \"ramp\" belongs to a layer"},
      {"layer fill\n  ramp 0 #000000 1\n", "line 2: \"ramp\" expects positions from 0 to 1 in order"},
      {"layer fill\n  ramp 0.8 #000000 0.2 #ffffff\n",
       "line 2: \"ramp\" expects positions from 0 to 1 in order"},
      {"layer fill\n  color #12345\n", "line 2: \"color\" expects one colour #rrggbb or #rrggbbaa"},
      {"layer fill\n  color #gg0000\n", "line 2: \"color\" expects one colour"},
      {"layer fill\n  blend burn\n", "line 2: \"blend\" expects normal|multiply"},
      {"layer fill\n  levels 0.8 0.2\n", "line 2: \"levels\" expects LOW HIGH with LOW below HIGH"},
      {"layer fill\n  warp 0.1 3.5\n", "line 2: \"warp\" expects AMOUNT"},
      {"layer fill\n  shine 3\n", "line 2: unknown word \"shine\""},
  };
  for (const Case& c : cases) {
    Recipe r;
    std::string error;
    EXPECT_FALSE(parse(c.text, r, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "got: " << error;
  }
}

TEST(TextureRecipes, CommentsColoursAndSettingsAreRead) {
  Recipe r;
  std::string error;
  ASSERT_TRUE(
      parse("size 64 32   # wide\nseed 9\nlayer noise 4 8 3 0.6 #not a colour\n"
            "  ramp 0 #102030 1 #ffffff80\n  blend multiply 0.5\n  levels 0.2 0.8\n  seed 4\n",
            r, error))
      << error;
  EXPECT_EQ(r.width, 64);
  EXPECT_EQ(r.height, 32);
  EXPECT_EQ(r.seed, 9u);
  ASSERT_EQ(r.layers.size(), 1u);
  const Layer& l = r.layers[0];
  EXPECT_EQ(l.pattern, Pattern::Noise);
  EXPECT_EQ(l.args[1], 8);
  EXPECT_FLOAT_EQ(l.args[3], 0.6f);
  ASSERT_EQ(l.ramp.size(), 2u);
  EXPECT_NEAR(l.ramp[0].rgba[2], 0x30 / 255.0, 1e-6);
  EXPECT_NEAR(l.ramp[1].rgba[3], 0x80 / 255.0, 1e-6);
  EXPECT_EQ(l.blend, Blend::Multiply);
  EXPECT_FLOAT_EQ(l.opacity, 0.5f);
  EXPECT_EQ(l.seed, 4u);
  Image img = render(r);
  EXPECT_EQ(img.width, 64);
  EXPECT_EQ(img.height, 32);
  EXPECT_EQ(img.rgba.size(), 64u * 32u * 4u);
}

TEST(TextureRecipes, TheSameRecipeGivesTheSamePixelsAndTheSeedChangesThem) {
  const std::string recipe =
      "size 64\nseed 5\nlayer planks 4 2\nlayer stains 5 0.2 rim\n  color #402010\n  mask\n"
      "layer scratches 10 0.2\n  mask\nlayer cells 8 edge\n  warp 0.05\n  blend multiply 0.5\n";
  Image a = make(recipe), b = make(recipe);
  EXPECT_EQ(a.rgba, b.rgba);
  std::string other = recipe;
  other.replace(other.find("seed 5"), 6, "seed 6");
  EXPECT_NE(make(other).rgba, a.rgba);
}

TEST(TextureRecipes, ColoursRampsAndBlendsComeOutAsWritten) {
  // A flat colour is exact, a ramp runs top to bottom along a saw, multiply darkens, cut clears alpha.
  Image flat = make("size 8\nlayer fill\n  color #c08040\n");
  EXPECT_EQ(flat.at(3, 3)[0], 0xc0);
  EXPECT_EQ(flat.at(3, 3)[1], 0x80);
  EXPECT_EQ(flat.at(3, 3)[2], 0x40);
  EXPECT_EQ(flat.at(3, 3)[3], 255);
  Image ramp = make("size 16\nlayer saw 1 y\n  ramp 0 #000000 1 #ffffff\n");
  EXPECT_LT(ramp.at(0, 0)[0], 20);    // top row
  EXPECT_GT(ramp.at(0, 15)[0], 230);  // bottom row
  Image mul = make("size 8\nlayer fill\n  color #ffffff\nlayer fill\n  color #808080\n  blend multiply\n");
  EXPECT_EQ(mul.at(0, 0)[0], 0x80);
  Image cut = make("size 32\nlayer fill\n  color #ff0000\nlayer radial 0.2 0.2\n  mask\n  blend cut\n");
  EXPECT_EQ(cut.at(16, 16)[3], 0);  // the centre is cut away
  EXPECT_EQ(cut.at(0, 0)[3], 255);  // the corner is left
  EXPECT_EQ(cut.at(0, 0)[0], 255);
  // Clear pixels keep the colour of what is drawn near them, so filtering leaves no dark fringe.
  Image ring = make("size 32\nlayer ring 0.3 0.05\n  color #d8d0c0\n  mask\n");
  EXPECT_EQ(ring.at(0, 0)[3], 0);
  EXPECT_EQ(ring.at(0, 0)[0], 0xd8);
  EXPECT_EQ(ring.at(0, 0)[2], 0xc0);
}

TEST(TextureRecipes, TheSeamMeasureFindsASeam) {
  Image ramp;
  ramp.width = ramp.height = 64;
  ramp.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int k = 0; k < 4; ++k) ramp.rgba[(y * 64 + x) * 4 + k] = static_cast<uint8_t>(x * 4);
  EXPECT_FALSE(seam(ramp, true).continues());
  EXPECT_TRUE(seam(ramp, false).continues());
}

TEST(TextureRecipes, EveryPatternTilesAtAnySize) {
  // Each pattern alone, warped, at a size that is not a power of two and not square.
  const char* layers[] = {
      "noise 3 5 4",    "perlin 4 2 5 0.6",     "cells 5 f1",          "cells 5 f2",
      "cells 7 edge",   "cells 6 id",           "stripes 3 x",         "stripes 5 y",
      "saw 3 y",        "checker 3 5",          "planks 3 2 0.05 6",   "planks 3 2 0.05 6 y",
      "bricks 6 3 0.1", "motif 3 4 0.3 flower", "motif 5 2 0.4 cross", "radial 0.1 0.6 0.2 0.9",
      "ring 0.45 0.1",  "stains 12 0.3 rim",    "streaks 30 0.8 0.05", "scratches 40 0.5 0.02"};
  for (const char* l : layers) {
    Image img = make(std::string("size 72 40\nlayer ") + l + "\n  warp 0.05 3\n");
    Seam c = seam(img, true), r = seam(img, false);
    EXPECT_TRUE(c.continues()) << l << ": right to left " << c.across << " against " << c.inside;
    EXPECT_TRUE(r.continues()) << l << ": bottom to top " << r.across << " against " << r.inside;
  }
}

TEST(TextureRecipes, EveryShippedRecipeIsSmallAndTiles) {
  const std::filesystem::path dir = VETLA_CONTENT_DIR "/textures";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".tex") continue;
    ++seen;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Recipe r;
    std::string error;
    ASSERT_TRUE(parse(ss.str(), r, error)) << entry.path() << ": " << error;
    EXPECT_LE(std::max(r.width, r.height), 256) << entry.path();
    Image img = render(r);
    Seam c = seam(img, true), rows = seam(img, false);
    EXPECT_TRUE(c.continues()) << entry.path() << ": right to left " << c.across << " against " << c.inside;
    EXPECT_TRUE(rows.continues()) << entry.path() << ": bottom to top " << rows.across << " against "
                                  << rows.inside;
  }
  EXPECT_GT(seen, 0);
}

namespace {

class RecipeTextures : public vetla::test::GlTest {
 protected:
  // Four overlays side by side, each a quarter of the screen wide and the full height.
  void showFour(const std::string (&names)[4]) {
    std::string objects;
    for (int i = 0; i < 4; ++i)
      objects += ",{\"name\": \"O" + std::to_string(i) + "\", \"position\": [" +
                 std::to_string(0.125 + 0.25 * i) +
                 ", 0.5, 1], \"scale\": [0.25, 1, 1], \"components\": [{\"type\": \"OverlayImage\", "
                 "\"texture\": \"" +
                 names[i] + "\", \"color\": [0.5, 0.5, 0.5, 0.5]}]}";
    loadScene(R"({"name": "T", "objects": [{"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]})" +
              objects + "]}");
    frames(1);
    std::string error;
    ASSERT_TRUE(render->readFrame(px, w, h, error)) << error;
  }
  // A pixel of overlay `i` at height `fromTop` (0..1 from the top of the screen).
  std::array<int, 3> at(int i, float fromTop) const {
    int x = static_cast<int>((0.125f + 0.25f * i) * w),
        y = std::clamp(static_cast<int>(fromTop * h), 0, h - 1);
    const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {q[0], q[1], q[2]};
  }
  void recipe(const std::string& name, const std::string& text) {
    vetla::test::writeFile(dir + "/content/textures/" + name + ".tex", text);
  }
  std::vector<uint8_t> px;
  int w = 0, h = 0;
};

void expectColour(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 3) << what << " channel " << k;
}

}  // namespace

// One test, as the GL device (and its textures) lives as long as the process.
TEST_F(RecipeTextures, TheRendererMakesATextureFromItsRecipeWhenThereIsNoPicture) {
  // Top half red, bottom half blue: the recipe must come out the same way up as its PNG.
  const std::string split = "size 16\nlayer checker 1 2\n  ramp 0 #ff0000 1 #0000ff\n";
  recipe("split", split);
  Image img = make(split);
  std::filesystem::create_directories(dir + "/content/textures");
  ASSERT_TRUE(stbi_write_png((dir + "/content/textures/splitPicture.png").c_str(), img.width, img.height, 4,
                             img.rgba.data(), img.width * 4));
  // A picture wins over a recipe of the same name.
  recipe("both", "size 8\nlayer fill\n  color #00ff00\n");
  Image yellow = make("size 8\nlayer fill\n  color #ffff00\n");
  ASSERT_TRUE(stbi_write_png((dir + "/content/textures/both.png").c_str(), 8, 8, 4, yellow.rgba.data(), 32));
  // A broken recipe draws white and says which line is wrong.
  recipe("broken", "size 16\nlayer fill\n  color #00ff00\n  blend sideways\n");

  showFour({"split", "splitPicture", "both", "broken"});
  expectColour(at(0, 0.25f), {255, 0, 0}, "recipe, top");
  expectColour(at(0, 0.75f), {0, 0, 255}, "recipe, bottom");
  expectColour(at(1, 0.25f), {255, 0, 0}, "picture, top");
  expectColour(at(1, 0.75f), {0, 0, 255}, "picture, bottom");
  expectColour(at(2, 0.5f), {255, 255, 0}, "the picture, not the recipe");
  expectColour(at(3, 0.5f), {255, 255, 255}, "broken recipe");
  EXPECT_TRUE(logged("broken.tex: line 4: \"blend\" expects"));

  // Names are plain file names: a recipe beside the texture folder is reached by no name.
  vetla::test::writeFile(dir + "/content/outside.tex", "size 8\nlayer fill\n  color #00ff00\n");
  recipe("fine", "size 8\nlayer fill\n  color #00ff00\n");
  showFour({"../outside", "fine", "textures/fine", "split"});
  expectColour(at(0, 0.5f), {255, 255, 255}, "a name with ..");
  expectColour(at(1, 0.5f), {0, 255, 0}, "a plain name");
  expectColour(at(2, 0.5f), {255, 255, 255}, "a name with /");
  expectColour(at(3, 0.25f), {255, 0, 0}, "the recipe's texture is kept");
  EXPECT_TRUE(logged("no texture \"../outside\""));
}
