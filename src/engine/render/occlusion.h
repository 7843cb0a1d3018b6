// A CPU stand-in for the depth buffer, filled with the large opaque boxes (walls, floors,
// ceilings) before anything is drawn, so that whatever stands wholly behind them is never sent
// to the software renderer. It is exact to the screen's pixels: the buffer keeps, per block of
// 8 x 8 pixels, which pixel centres the boxes cover (as the rasterizer would) and the farthest
// depth they cover them at, so a box is called hidden only when every pixel its bounds can touch
// is already covered nearer. Pieces of wall that meet at a seam cover a block together.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mat4.h"

namespace vetla {

class OcclusionBuffer {
 public:
  static constexpr int kBlock = 8;  // pixels per block side; a block's pixels are one 64-bit mask
  static constexpr int kTile = 4;   // blocks per tile side: tiles answer for their blocks at once

  // Starts a view: `view` maps the world to the camera's space (+z forward), `xScale`/`yScale`
  // are the projection's m[0] and m[5], the picture is w x h pixels, `nearClip` its near plane.
  // The buffer is kept between views and only reallocated when the size grows.
  void begin(const Mat4& view, float xScale, float yScale, float nearClip, int w, int h);

  // Adds the faces the camera sees of a box primitive (the unit cube about the origin, placed
  // by `model`), cut at the near plane. A flattened or mirrored model adds nothing.
  void addBox(const Mat4& model);

  // True when the world-axis box (centre, half extents) cannot show: every pixel that one of
  // its faces the camera sees could touch is covered by what was added, nearer than that face
  // comes within the pixel's block. A box reaching across the near plane is never hidden.
  bool boxHidden(Vec3 centre, Vec3 half) const;

  int blocksWide() const { return bw_; }
  int blocksHigh() const { return bh_; }

 private:
  struct Block {
    float full;     // the farthest depth of a cover of every pixel (infinity: none yet)
    float partial;  // the farthest depth among the pieces covering `mask`
    uint64_t mask;  // pixels covered by pieces that do not yet cover the block together
  };
  // A face in pixels: a convex polygon, and 1/depth as an affine function of the position.
  struct Face {
    float xs[8], ys[8];
    int n;
    float ia, ib, ic;
  };
  // Calls f(face) for each face of the box (the unit cube placed by `m`, already in camera
  // space) that the camera sees, cut at the near plane; false when f returns false.
  template <class F>
  bool facesSeen(const Mat4& m, F&& f) const;
  // Fill: covers the blocks with the face's pixels, as far as it reaches in each. Else: true
  // when every block the face may touch is covered nearer than the face comes within it.
  template <bool Fill, class B>
  bool walk(const Face& face, B* blocks) const;
  // True when the block's full cover came nearer.
  static bool cover(Block& b, uint64_t bits, float depth);
  // The farthest full cover of a tile's blocks (infinity while one is uncovered), kept up to
  // date lazily as blocks change.
  float tileFarthest(int tx, int ty) const;
  size_t tileOf(int bx, int by) const {
    return static_cast<size_t>(by / kTile) * static_cast<size_t>(tw_) + static_cast<size_t>(bx / kTile);
  }

  Mat4 view_;
  float sx_ = 1, sy_ = 1, near_ = 0.1f;
  int w_ = 0, h_ = 0, bw_ = 0, bh_ = 0;
  std::vector<Block> blocks_;
  std::vector<uint64_t> outside_;  // per block: the bits of pixels beyond the picture's edge
  int tw_ = 0, th_ = 0;
  mutable std::vector<float> tileFar_;
  mutable std::vector<uint8_t> tileDirty_;
};

}  // namespace vetla
