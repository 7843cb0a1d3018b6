/*
 * Turns the text of a model part into vertices and indices and keeps the GL buffers made from
 * them. A name is looked up among the primitives, then among the names already tried, and only
 * then on disk, where the text is parsed in full before upload. The id handed out is
 * Primitive::Count plus the part's place in loaded_, and mesh takes that sum apart again, so ids
 * hold until releaseLoaded empties the list.
 */
#include "engine/render/mesh_files.h"

#include <GLES3/gl3.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/number_text.h"
#include "engine/render/gl_resources.h"
#include "platform/log.h"

namespace vetla {

namespace {

// Joins text pieces (plain appends: g++ 12 at -O3 warns falsely on `"x" + std::string`).
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

// Splits off the next blank-separated word.
std::string_view word(std::string_view& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  size_t j = i;
  while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
  std::string_view w = s.substr(i, j - i);
  s.remove_prefix(j);
  return w;
}

// The word must be used up to its last character, so "1.5x" is refused, as is a value that is not
// finite.
bool number(std::string_view w, float& out) {
  if (w.empty()) return false;
  if (w.front() == '+') w.remove_prefix(1);
  auto [p, ec] = numberFromChars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

bool whole(std::string_view w, long& out) {
  if (w.empty()) return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size();
}

}  // namespace

// The name becomes part of a path: "wheel.v2" passes, while "a/b", ".a" and "a..b" do not. The
// empty test comes first because front and back need a character.
bool isPlainMeshName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.' || name.back() == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-' || c == '.'))
      return false;
  return name.find("..") == std::string_view::npos;
}

bool parseMeshText(std::string_view text, MeshData& out, std::string& error) {
  out = {};
  long vertices = -1, triangles = -1;
  int lineNo = 0;
  // Empties `out` too, so a caller sees no half-read mesh. The line named is the last one taken
  // from the text.
  auto fail = [&](const std::string& what) {
    error = cat({"line ", std::to_string(lineNo), ": ", what});
    out = {};
    return false;
  };
  while (!text.empty() || lineNo == 0) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view kind = word(rest);
    // A blank line is skipped here unless it is the last one, which goes on to be reported as a
    // missing header or ignored as trailing space.
    if (kind.empty() ? !text.empty() : kind.front() == '#') continue;
    if (vertices < 0) {
      if (kind.empty()) break;
      long version = 0;
      if (kind != "vmesh" || !whole(word(rest), version) || version != 1 || !whole(word(rest), vertices) ||
          !whole(word(rest), triangles) || !word(rest).empty())
        return fail("expected the header \"vmesh 1 VERTICES TRIANGLES\"");
      // Keeps the highest index, 65534, within 16 bits. Both ranges are checked before reserve, so
      // a wild header cannot ask for a huge block.
      if (vertices < 3 || vertices > 65535) return fail("VERTICES is a whole number from 3 to 65535");
      if (triangles < 1 || triangles > 1000000) return fail("TRIANGLES is a whole number from 1 to 1000000");
      out.vertices.reserve(static_cast<size_t>(vertices));
      out.indices.reserve(static_cast<size_t>(triangles) * 3);
      continue;
    }
    if (kind.empty()) continue;
    if (kind == "v") {
      if (static_cast<long>(out.vertices.size()) == vertices)
        return fail(cat({"more vertices than the header's ", std::to_string(vertices)}));
      if (!out.indices.empty()) return fail("a vertex after the triangles");
      float f[8];
      for (float& x : f)
        if (!number(word(rest), x))
          return fail("a vertex is \"v\" and eight numbers (position, normal, u v)");
      if (!word(rest).empty()) return fail("a vertex is \"v\" and eight numbers (position, normal, u v)");
      out.vertices.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
    } else if (kind == "f") {
      if (static_cast<long>(out.indices.size()) == triangles * 3)
        return fail(cat({"more triangles than the header's ", std::to_string(triangles)}));
      for (int k = 0; k < 3; ++k) {
        long i = 0;
        if (!whole(word(rest), i)) return fail("a triangle is \"f\" and three vertex numbers");
        // Tests against the header's count, not the vertices read so far. With 4 promised and 3
        // read, "f 0 1 3" passes here, but a later "v" is refused, and without one the final count
        // fails.
        if (i < 0 || i >= vertices)
          return fail(cat({"vertex ", std::to_string(i), " is not among the ", std::to_string(vertices)}));
        out.indices.push_back(static_cast<uint16_t>(i));
      }
      if (!word(rest).empty()) return fail("a triangle is \"f\" and three vertex numbers");
    } else {
      return fail(cat({"expected \"v\" or \"f\", found \"", kind, "\""}));
    }
  }
  if (vertices < 0) return fail("expected the header \"vmesh 1 VERTICES TRIANGLES\"");
  if (static_cast<long>(out.vertices.size()) != vertices ||
      static_cast<long>(out.indices.size()) != triangles * 3) {
    return fail(cat({"the file ends early: the header promises ", std::to_string(vertices), " vertices and ",
                     std::to_string(triangles), " triangles, found ", std::to_string(out.vertices.size()),
                     " and ", std::to_string(out.indices.size() / 3)}));
  }
  return true;
}

namespace gfx {

void GlResources::setModelFolder(std::string folder) { modelFolder_ = std::move(folder); }

bool GlResources::meshByName(std::string_view name, Primitive& out) {
  if (primitiveByName(name, out)) return true;
  auto it = loadedByName_.find(name);
  if (it != loadedByName_.end()) {
    if (it->second < 0) return false;
    out = static_cast<Primitive>(static_cast<int>(Primitive::Count) + it->second);
    return true;
  }
  // Each name is tried once; a missing or broken part is logged once and not drawn.
  int id = -1;
  std::string error;
  const std::string path = cat({modelFolder_, "/", name, ".mesh"});
  if (!isPlainMeshName(name)) {
    error = cat({"\"", name, "\" is not a plain mesh name"});
  } else if (static_cast<int>(Primitive::Count) + static_cast<int>(loaded_.size()) >= kMaxMeshes) {
    error = "too many meshes";
  } else {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream text;
    MeshData d;
    if (!f) {
      error = cat({path, ": no such mesh"});
    } else if (text << f.rdbuf(); !parseMeshText(text.str(), d, error)) {
      error = cat({path, ": ", error});
    } else {
      // The slot is taken only after parsing has succeeded, so a bad file leaves no gap and the
      // new part's index is the size less one.
      MeshBuffers& m = loaded_.emplace_back();
      upload(d, m);
      id = static_cast<int>(loaded_.size()) - 1;
    }
  }
  if (id < 0) logWarning(cat({"render: ", error}));
  // A failure is stored as -1, so the file is not opened again until releaseLoaded. The key is a
  // copy because the view may not outlive the call.
  loadedByName_.emplace(std::string(name), id);
  if (id < 0) return false;
  out = static_cast<Primitive>(static_cast<int>(Primitive::Count) + id);
  return true;
}

// `p` must be a primitive or an id from meshByName since the last releaseLoaded, as the index is
// not checked. Count + 2 gives the third part loaded.
const MeshBuffers& GlResources::mesh(Primitive p) const {
  const int i = static_cast<int>(p);
  if (i < static_cast<int>(Primitive::Count)) return meshes[static_cast<size_t>(i)];
  return loaded_[static_cast<size_t>(i - static_cast<int>(Primitive::Count))];
}

void GlResources::releaseLoaded() {
  for (MeshBuffers& m : loaded_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  loaded_.clear();
  // Names must go with the buffers, or one would lead to an id with no part behind it. Failed
  // names are forgotten too and get another try.
  loadedByName_.clear();
}

}  // namespace gfx

}  // namespace vetla
