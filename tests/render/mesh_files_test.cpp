// The model parts' text format, and every part the game's scenes name: it exists, it reads,
// its triangles face outward, and all of them stay within what the models may add.
#include "engine/render/mesh_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace vetla;

namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Each vertex line holds position, normal and texture coordinates, in that order. The three
// corners run counter-clockwise seen from +z, which agrees with their normal (0, 0, 1).
const char* kTriangle =
    "vmesh 1 3 1\n"
    "v 0 0 0 0 0 1 0 0\n"
    "v 1 0 0 0 0 1 1 0\n"
    "v 0 1 0 0 0 1 0 1\n"
    "f 0 1 2\n";

}  // namespace

TEST(MeshFiles, AGoodFileReadsAsWritten) {
  MeshData d;
  std::string error;
  // The comment and the blank line come ahead of the header, so this also proves that the header
  // need not be the file's first line.
  ASSERT_TRUE(parseMeshText(std::string("# a comment first\n\n") + kTriangle, d, error)) << error;
  ASSERT_EQ(d.vertices.size(), 3u);
  ASSERT_EQ(d.indices.size(), 3u);
  EXPECT_EQ(d.vertices[1].px, 1.0f);
  EXPECT_EQ(d.vertices[2].v, 1.0f);
  EXPECT_EQ(d.indices[2], 2);
  // Windows line ends read the same.
  std::string crlf = kTriangle;
  // Inserting at i pushes the newline to i + 1, so the search resumes at i + 2. Resuming any
  // earlier would find the same newline again and never end.
  for (size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 2)) crlf.insert(i, "\r");
  EXPECT_TRUE(parseMeshText(crlf, d, error)) << error;
}

TEST(MeshFiles, BadFilesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    // Matched as a substring, so an entry may give just the telling part of the message.
    const char* error;
  } cases[] = {
      {"", "line 1: expected the header \"vmesh 1 VERTICES TRIANGLES\""},
      {"vmesh 2 3 1\n", "line 1: expected the header"},
      {"vmesh 1 2 1\n", "line 1: VERTICES is a whole number from 3 to 65535"},
      {"vmesh 1 70000 1\n", "line 1: VERTICES is a whole number from 3 to 65535"},
      {"vmesh 1 3 0\n", "line 1: TRIANGLES is a whole number"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0\n", "line 2: a vertex is \"v\" and eight numbers"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 x\n", "line 2: a vertex is \"v\" and eight numbers"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0 9\n", "line 2: a vertex is \"v\" and eight numbers"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 nan\n", "line 2: a vertex is \"v\" and eight numbers"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\n",
       "line 5: more vertices than the header's 3"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nf 0 1 3\n",
       "line 5: vertex 3 is not among the 3"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nf 0 -1 2\n",
       "line 5: vertex -1 is not among the 3"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nf 0 1\n",
       "line 5: a triangle is \"f\" and three vertex numbers"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nf 0 0 0\n", "line 3: the file ends early"},
      {"vmesh 1 3 2\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nf 0 1 2\n",
       "the header promises 3 vertices and 2 triangles, found 3 and 1"},
      {"vmesh 1 3 1\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nv 0 0 0 0 0 1 0 0\nf 0 1 2\nv 0 0 0 0 0 1 0 0\n",
       "line 6: more vertices than the header's 3"},
      {"vmesh 1 3 1\nvt 0 0\n", "line 2: expected \"v\" or \"f\", found \"vt\""},
  };
  for (const Case& c : cases) {
    MeshData d;
    std::string error;
    EXPECT_FALSE(parseMeshText(c.text, d, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "file:\n" << c.text << "error: " << error;
    EXPECT_TRUE(d.vertices.empty() && d.indices.empty());
  }
}

TEST(MeshFiles, OnlyPlainNamesReachAFile) {
  // Dots are fine inside a name; leading, trailing or doubled ones are refused below.
  for (const char* ok : {"vetlaHead", "item_key-2", "a.b"}) EXPECT_TRUE(isPlainMeshName(ok)) << ok;
  for (const char* bad : {"", "../vetlaHead", "a/b", "..", ".hidden", "a..b", "trailing.", "sp ace", "a\\b"})
    EXPECT_FALSE(isPlainMeshName(bad)) << bad;
}

// Every mesh a scene or template names that is no primitive is a part under content/models,
// each part reads, is closed with its faces outward (positive volume), and the lot stays small.
TEST(MeshFiles, EveryPartTheGameNamesExistsReadsAndFacesOutward) {
  namespace fs = std::filesystem;
  const fs::path content = VETLA_CONTENT_DIR;
  // A mesh name used in a scene or template but not listed here must have a .mesh file, so a new
  // built-in shape has to be added to this set.
  const std::set<std::string> primitives = {"box",    "plane",   "quad", "cylinder",
                                            "sphere", "capsule", "ramp", "stairs"};
  std::set<std::string> named;
  const std::regex meshField("\"mesh\"\\s*:\\s*\"([^\"]+)\"");
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& e : fs::directory_iterator(content / dir)) {
      // The match iterators point into this string, so it needs a name that outlives the loop;
      // iterating over the temporary from read() would leave them dangling.
      const std::string text = read(e.path());
      for (std::sregex_iterator it(text.begin(), text.end(), meshField), end; it != end; ++it)
        if (!primitives.count((*it)[1])) named.insert((*it)[1]);
    }
  // Guards the next loop, which would pass without checking anything if the pattern or the folders
  // yielded no names.
  EXPECT_GE(named.size(), 12u) << "her parts at least";
  for (const std::string& n : named) EXPECT_TRUE(fs::exists(content / "models" / (n + ".mesh"))) << n;

  uintmax_t total = 0;
  int parts = 0;
  // Walks the folder rather than the collected names, so parts that no scene uses are checked and
  // counted too.
  for (const auto& e : fs::directory_iterator(content / "models")) {
    if (e.path().extension() != ".mesh") continue;
    ++parts;
    total += fs::file_size(e.path());
    MeshData d;
    std::string error;
    ASSERT_TRUE(parseMeshText(read(e.path()), d, error)) << e.path() << ": " << error;
    double volume = 0;
    for (size_t i = 0; i < d.indices.size(); i += 3) {
      const MeshVertex &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]],
                       &c = d.vertices[d.indices[i + 2]];
      // Adds a · (b × c), six times the signed volume of the tetrahedron from the origin to the
      // triangle; the factor is left in because only the sign matters. Corners (1,0,0), (0,1,0),
      // (0,0,1) give +1, and swapping the last two gives -1. On a closed mesh the sum does not
      // depend on where the origin lies.
      volume += a.px * (b.py * c.pz - b.pz * c.py) - a.py * (b.px * c.pz - b.pz * c.px) +
                a.pz * (b.px * c.py - b.py * c.px);
    }
    EXPECT_GT(volume, 0) << e.path() << " faces inward";
    for (const MeshVertex& v : d.vertices) {
      const float len = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
      // The tolerance leaves room for normals written with few decimals: (0.58, 0.58, 0.58) has
      // length about 1.005 and passes, while (0.6, 0.6, 0.6) at about 1.039 fails.
      ASSERT_NEAR(len, 1.0f, 0.03f) << e.path() << ": a normal that is not unit";
    }
  }
  EXPECT_GE(parts, static_cast<int>(named.size()));
  EXPECT_LE(total, 2u * 1024 * 1024) << "the models may add at most 2 MB to the content";
}
