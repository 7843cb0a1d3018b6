// GL objects that live as long as the device: shader programs, the primitive meshes, textures
// by name, the font atlas and the offscreen framebuffer.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/meshes.h"

namespace vetla::gfx {

struct Program {
  GLuint id = 0;
  GLint viewProj = -1, tex = -1, camForward = -1, textured = -1, fog = -1, fogColor = -1, ambient = -1;
  GLint lightCount = -1, pointCount = -1, lightPos = -1, lightColor = -1, lightDir = -1, fontMode = -1;
  bool failed = false;  // a variant that would not build is not tried again
};

struct MeshBuffers {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  float radius = 0.87f;  // bounding sphere about the shape's origin
  // The shape's box in its own space: the unit cube for the primitives (the capsule's taken as
  // twice that, as it always was), the vertices' bounds for a model part.
  Vec3 boxCentre{0, 0, 0}, boxHalf{0.5f, 0.5f, 0.5f};
};

struct Glyph {
  float x0, y0, x1, y1;                     // atlas pixels
  float xoff, yoff, xoff2, yoff2, advance;  // at the bake size, y down
};

struct Font {
  GLuint texture = 0;
  int atlasSize = 0;
  float bakeSize = 0;             // pixel height the glyphs were made at
  float ascent = 0, descent = 0;  // at the bake size
  bool ok = false;
  // Latin-1 (32..255), then punctuation (U+2010..U+203A) and a few arrows and shapes
  // (U+2190..U+2193, U+25B2..U+25BC); anything else draws as '?'.
  static constexpr unsigned kRanges[][2] = {{32, 224}, {0x2010, 43}, {0x2190, 4}, {0x25B2, 11}};
  std::array<Glyph, 224 + 43 + 4 + 11> glyphs{};
  const Glyph* glyph(unsigned cp) const {
    size_t base = 0;
    for (const auto& r : kRanges) {
      if (cp >= r[0] && cp < r[0] + r[1]) return &glyphs[base + cp - r[0]];
      base += r[1];
    }
    return &glyphs['?' - 32];
  }
  // Width of a UTF-8 line in pixels at `pixelHeight` (stops at a newline).
  float lineWidth(std::string_view text, float pixelHeight) const;
};

// Decodes one UTF-8 code point and advances `i`; malformed bytes read as '?'.
unsigned nextCodePoint(std::string_view s, size_t& i);

class GlResources {
 public:
  static bool create(std::string& error);
  static void destroy();
  static GlResources* get() { return instance_; }

  Program vertexLit, unlit, sprite, screen;

  // Lights one per-pixel lit object may take.
  static constexpr int kLitLights = 4;
  // The per-pixel lit program for an object lit by `dirs` directional, `points` point and
  // `spots` spot lights (in that order in its light uniforms), with or without fog, for a shape
  // with flat faces or not, built on first use; nullptr when the counts are out of range or it
  // does not build.
  const Program* litVariant(bool textured, bool fogged, bool flatNormals, int dirs, int points, int spots,
                            std::string& error);
  std::array<MeshBuffers, static_cast<size_t>(Primitive::Count)> meshes{};
  // Model parts (engine/render/mesh_files.cpp): a name that is no primitive is the part
  // <models folder>/<name>.mesh, loaded on first use and given an id past the primitives;
  // false (logged once) when it is missing or broken. `mesh` takes a primitive or such an id.
  static constexpr int kMaxMeshes = 4096;  // ids fit the draw key's 12 bits
  bool meshByName(std::string_view name, Primitive& out);
  const MeshBuffers& mesh(Primitive p) const;
  void setModelFolder(std::string folder);
  // Puts the mesh into GL buffers with the vertex layout every lit shader reads.
  void upload(const MeshData& d, MeshBuffers& m);
  GLuint instanceBuffer = 0;
  GLuint streamVao = 0, streamBuffer = 0;  // screen quads, particles and world text
  Font font;

  // Texture by name: built-ins "white", "black", "checker", "particle", else
  // <dir>/<name>.png from the folders of `setTextureFolders`, else one made from the recipe
  // <dir>/<name>.tex; unknown names draw white.
  GLuint texture(std::string_view name);
  GLuint white();
  void setTextureFolders(std::vector<std::string> folders);

  // The offscreen framebuffer, (re)made at the asked size.
  GLuint offscreenTarget(int w, int h);
  int targetW = 0, targetH = 0;

 private:
  bool build(std::string& error);
  void release();
  void releaseLoaded();
  static GlResources* instance_;
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, GLuint, Hash, std::equal_to<>> textures_;
  std::deque<MeshBuffers> loaded_;  // a deque: a part loaded mid-frame moves no other
  std::unordered_map<std::string, int, Hash, std::equal_to<>> loadedByName_;  // -1: failed
  std::string modelFolder_ = "content/models";
  std::vector<std::string> folders_;
  // flat normals, fog, texture, light counts
  Program litVariants_[2][2][2][kLitLights + 1][kLitLights + 1][kLitLights + 1];
};

}  // namespace vetla::gfx
