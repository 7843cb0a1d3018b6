#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vetla {

namespace {

constexpr uint64_t kAll = ~uint64_t{0};
constexpr float kInf = std::numeric_limits<float>::infinity();
// A pixel centre counts as covered only this far (in pixels) inside every edge: the rasterizer
// snaps vertices to a fraction of a pixel, so a centre on an edge may fall either way. A box
// being tested counts every centre this near its faces as touched.
constexpr float kEdgeMargin = 0.01f;

Vec3 column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

}  // namespace

void OcclusionBuffer::begin(const Mat4& view, float xScale, float yScale, float nearClip, int w, int h) {
  view_ = view;
  sx_ = xScale;
  sy_ = yScale;
  near_ = nearClip;
  w_ = std::max(1, w);
  h_ = std::max(1, h);
  bw_ = (w_ + kBlock - 1) / kBlock;
  bh_ = (h_ + kBlock - 1) / kBlock;
  const size_t n = static_cast<size_t>(bw_) * static_cast<size_t>(bh_);
  if (blocks_.size() < n) {
    blocks_.resize(n);
    outside_.resize(n);
  }
  tw_ = (bw_ + kTile - 1) / kTile;
  th_ = (bh_ + kTile - 1) / kTile;
  const size_t tiles = static_cast<size_t>(tw_) * static_cast<size_t>(th_);
  if (tileFar_.size() < tiles) {
    tileFar_.resize(tiles);
    tileDirty_.resize(tiles);
  }
  std::fill_n(tileFar_.begin(), tiles, kInf);
  std::fill_n(tileDirty_.begin(), tiles, uint8_t{0});
  for (int by = 0; by < bh_; ++by)
    for (int bx = 0; bx < bw_; ++bx) {
      // Pixels past the right or top edge of the picture count as covered from the start.
      uint64_t out = 0;
      if ((bx + 1) * kBlock > w_ || (by + 1) * kBlock > h_)
        for (int y = 0; y < kBlock; ++y)
          for (int x = 0; x < kBlock; ++x)
            if (bx * kBlock + x >= w_ || by * kBlock + y >= h_) out |= uint64_t{1} << (y * kBlock + x);
      const size_t i = static_cast<size_t>(by) * static_cast<size_t>(bw_) + static_cast<size_t>(bx);
      outside_[i] = out;
      blocks_[i] = {kInf, 0, out};
    }
}

bool OcclusionBuffer::cover(Block& b, uint64_t bits, float depth) {
  const float was = b.full;
  if (bits == kAll) {
    b.full = std::min(b.full, depth);
    return b.full != was;
  }
  b.mask |= bits;
  b.partial = std::max(b.partial, depth);
  if (b.mask == kAll) {
    // Pieces that meet (two wall segments at a seam) cover the block together, as far as the
    // farthest of them.
    b.full = std::min(b.full, b.partial);
    b.mask = 0;
    b.partial = 0;
  }
  return b.full != was;
}

template <class F>
bool OcclusionBuffer::facesSeen(const Mat4& m, F&& f) const {
  const Vec3 ax[3] = {column(m, 0), column(m, 1), column(m, 2)};
  const Vec3 centre = column(m, 3);
  Face face;
  for (int a = 0; a < 3; ++a) {
    const Vec3 u = ax[(a + 1) % 3], v = ax[(a + 2) % 3];
    for (int s = -1; s <= 1; s += 2) {
      const float fs = static_cast<float>(s);
      const Vec3 n = cross(u, v) * fs;  // outward, as the model keeps handedness
      const Vec3 fc = centre + ax[a] * (0.5f * fs);
      const float dist = dot(n, fc);
      if (!(dist < 0)) continue;  // facing away (or edge on): the rasterizer culls it
      const Vec3 quad[4] = {fc - u * 0.5f - v * 0.5f, fc + u * 0.5f - v * 0.5f, fc + u * 0.5f + v * 0.5f,
                            fc - u * 0.5f + v * 0.5f};
      // Cut at the near plane, as the rasterizer clips there.
      Vec3 poly[8];
      int count = 0;
      for (int i = 0; i < 4; ++i) {
        const Vec3 p = quad[i], q = quad[(i + 1) % 4];
        const bool pin = p.z >= near_, qin = q.z >= near_;
        if (pin) poly[count++] = p;
        if (pin != qin) poly[count++] = p + (q - p) * ((near_ - p.z) / (q.z - p.z));
      }
      if (count < 3) continue;
      face.n = count;
      for (int i = 0; i < count; ++i) {
        const float iz = 1.0f / std::max(poly[i].z, near_);
        face.xs[i] = (poly[i].x * iz * sx_ + 1) * 0.5f * static_cast<float>(w_);
        face.ys[i] = (poly[i].y * iz * sy_ + 1) * 0.5f * static_cast<float>(h_);
      }
      // 1/depth along a pixel's ray through the face's plane n.p = dist.
      face.ia = n.x * 2 / (static_cast<float>(w_) * sx_ * dist);
      face.ib = n.y * 2 / (static_cast<float>(h_) * sy_ * dist);
      face.ic = (n.z - n.x / sx_ - n.y / sy_) / dist;
      if (!f(face)) return false;
    }
  }
  return true;
}

void OcclusionBuffer::addBox(const Mat4& model) {
  const Mat4 m = view_ * model;
  if (dot(cross(column(m, 0), column(m, 1)), column(m, 2)) <= 1e-12f) return;  // flattened or mirrored
  facesSeen(m, [&](const Face& f) { return walk<true>(f, blocks_.data()), true; });
}

bool OcclusionBuffer::boxHidden(Vec3 centre, Vec3 half) const {
  for (int i = 0; i < 8; ++i) {
    const Vec3 c{centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
                 centre.z + (i & 4 ? half.z : -half.z)};
    if (view_.point(c).z < near_) return false;
  }
  // A hair of size, so a flat box still has faces to be seen by.
  const Vec3 size{half.x * 2 + 1e-4f, half.y * 2 + 1e-4f, half.z * 2 + 1e-4f};
  const Mat4 box{{size.x, 0, 0, 0, 0, size.y, 0, 0, 0, 0, size.z, 0, centre.x, centre.y, centre.z, 1}};
  return facesSeen(view_ * box, [&](const Face& f) { return walk<false>(f, blocks_.data()); });
}

template <bool Fill, class B>
bool OcclusionBuffer::walk(const Face& face, B* blocks) const {
  const float* xs = face.xs;
  const float* ys = face.ys;
  const int n = face.n;
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    area += xs[i] * ys[j] - xs[j] * ys[i];
  }
  // A face seen edge on covers no pixel centre.
  if (std::fabs(area) < 1e-6f) return true;
  const float orient = area > 0 ? 1.0f : -1.0f;
  // Edge functions in pixels, positive inside; a tested box's faces reach a margin further.
  const float margin = Fill ? kEdgeMargin : -kEdgeMargin;
  float ea[8], eb[8], ec[8];
  int edges = 0;
  float minx = kInf, maxx = -kInf, miny = kInf, maxy = -kInf;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const float dx = xs[j] - xs[i], dy = ys[j] - ys[i], len = std::sqrt(dx * dx + dy * dy);
    minx = std::min(minx, xs[i]), maxx = std::max(maxx, xs[i]);
    miny = std::min(miny, ys[i]), maxy = std::max(maxy, ys[i]);
    if (len < 1e-6f) continue;
    const float k = orient / len;
    ea[edges] = -dy * k;
    eb[edges] = dx * k;
    ec[edges] = (dy * xs[i] - dx * ys[i]) * k - margin;
    ++edges;
  }
  if (edges < 3) return true;
  float loOff[8], hiOff[8], invA[8];  // per edge: least and greatest rise over a block's centres
  for (int e = 0; e < edges; ++e) {
    const float dx = ea[e] * (kBlock - 1), dy = eb[e] * (kBlock - 1);
    loOff[e] = std::min(0.0f, dx) + std::min(0.0f, dy);
    hiOff[e] = std::max(0.0f, dx) + std::max(0.0f, dy);
    invA[e] = ea[e] != 0 ? 1.0f / ea[e] : 0.0f;
  }
  if (!Fill) minx -= kEdgeMargin, maxx += kEdgeMargin, miny -= kEdgeMargin, maxy += kEdgeMargin;
  const float fb = static_cast<float>(kBlock), span = fb - 1;
  const int bx0 = std::max(0, static_cast<int>(std::floor(minx / fb)));
  const int bx1 = std::min(bw_ - 1, static_cast<int>(std::floor(maxx / fb)));
  const int by0 = std::max(0, static_cast<int>(std::floor(miny / fb)));
  const int by1 = std::min(bh_ - 1, static_cast<int>(std::floor(maxy / fb)));
  constexpr float tileSpan = static_cast<float>(kTile * kBlock) - 1;
  for (int ty = by0 / kTile; ty <= by1 / kTile; ++ty)
    for (int tx = bx0 / kTile; tx <= bx1 / kTile; ++tx) {
      {
        // A whole tile of blocks at once where all of it is covered nearer already.
        const float ty0 = static_cast<float>(ty * kTile * kBlock) + 0.5f,
                    tx0 = static_cast<float>(tx * kTile * kBlock) + 0.5f;
        const float fy0 = std::max(ty0, miny), fy1 = std::min(ty0 + tileSpan, maxy);
        const float fx0 = std::max(tx0, minx), fx1 = std::min(tx0 + tileSpan, maxx);
        if (fx0 > fx1 || fy0 > fy1) continue;
        const float i00 = face.ia * fx0 + face.ib * fy0 + face.ic, i10 = i00 + face.ia * (fx1 - fx0);
        const float i01 = i00 + face.ib * (fy1 - fy0), i11 = i10 + face.ib * (fy1 - fy0);
        const float covered = tileFarthest(tx, ty);
        if constexpr (Fill) {
          const float inv = std::min(std::min(i00, i10), std::min(i01, i11));
          if (inv > 1e-7f && covered <= 1.0f / inv) continue;
        } else {
          const float inv = std::max(std::max(i00, i10), std::max(i01, i11));
          const float depth = inv > 1e-7f ? 1.0f / inv : kInf;
          if (covered < depth - (depth * 2e-4f + 1e-4f)) continue;
        }
      }
      for (int by = std::max(by0, ty * kTile); by <= std::min(by1, ty * kTile + kTile - 1); ++by) {
        const float y0 = static_cast<float>(by * kBlock) + 0.5f, y1 = y0 + span;
        const float dy0 = std::max(y0, miny), dy1 = std::min(y1, maxy);
        if (dy0 > dy1) continue;
        for (int bx = std::max(bx0, tx * kTile); bx <= std::min(bx1, tx * kTile + kTile - 1); ++bx) {
          const float x0 = static_cast<float>(bx * kBlock) + 0.5f, x1 = x0 + span;
          const float dx0 = std::max(x0, minx), dx1 = std::min(x1, maxx);
          if (dx0 > dx1) continue;
          const size_t at = static_cast<size_t>(by) * static_cast<size_t>(bw_) + static_cast<size_t>(bx);
          B& b = blocks[at];
          // 1/depth is affine in the pixel position, so over the pixels the face may cover in this
          // block it is least and greatest at corners of their bounds.
          const float i00 = face.ia * dx0 + face.ib * dy0 + face.ic, i10 = i00 + face.ia * (dx1 - dx0);
          const float i01 = i00 + face.ib * (dy1 - dy0), i11 = i10 + face.ib * (dy1 - dy0);
          float depth;
          if constexpr (Fill) {
            const float inv = std::min(std::min(i00, i10), std::min(i01, i11));
            if (inv <= 1e-7f) continue;
            depth = 1.0f / inv;             // the farthest the face is there
            if (b.full <= depth) continue;  // already covered nearer
          } else {
            const float inv = std::max(std::max(i00, i10), std::max(i01, i11));
            depth = inv > 1e-7f ? 1.0f / inv : kInf;  // the nearest
            // A hair of depth to spare, so a box flush with the face in front of it is kept.
            if (b.full < depth - (depth * 2e-4f + 1e-4f)) continue;
          }
          // Classify the block's pixel centres against each edge by the least and greatest corners
          // of their square.
          int partialEdges[8], np = 0;
          bool none = false;
          for (int e = 0; e < edges; ++e) {
            const float c00 = ea[e] * x0 + eb[e] * y0 + ec[e];
            if (c00 + hiOff[e] < 0) {
              none = true;
              break;
            }
            if (c00 + loOff[e] < 0) partialEdges[np++] = e;
          }
          if (none) continue;
          uint64_t bits = kAll;
          if (np > 0) {
            // Row by row: inside an edge is a run of the row's centres from one side, found by
            // where the edge crosses the row.
            bits = 0;
            for (int y = 0; y < kBlock; ++y) {
              const float py = y0 + static_cast<float>(y);
              unsigned row = 0xFF;
              for (int k = 0; k < np && row; ++k) {
                const int e = partialEdges[k];
                const float rest = eb[e] * py + ec[e];
                if (ea[e] == 0) {
                  if (rest < 0) row = 0;
                  continue;
                }
                const float t = -rest * invA[e] - x0;  // where the edge crosses, in centres from x0
                if (ea[e] > 0) {
                  const float first = std::ceil(t);  // inside from here on
                  row &= first <= 0 ? 0xFFu : first >= 8 ? 0u : (0xFFu << static_cast<int>(first)) & 0xFFu;
                } else {
                  const float last = std::floor(t);  // inside up to here
                  row &= last >= 7 ? 0xFFu : last < 0 ? 0u : 0xFFu >> (7 - static_cast<int>(last));
                }
              }
              bits |= static_cast<uint64_t>(row) << (y * kBlock);
            }
            if constexpr (Fill) {
              if (bits == 0) continue;
              bits |= outside_[at];
            } else if ((bits & ~outside_[at]) == 0) {
              continue;
            }
          }
          if constexpr (Fill) {
            if (cover(b, bits, depth)) tileDirty_[tileOf(bx, by)] = 1;
          } else {
            return false;  // a pixel it may show is not covered nearer
          }
        }
      }
    }
  return true;
}

float OcclusionBuffer::tileFarthest(int tx, int ty) const {
  const size_t t = static_cast<size_t>(ty) * static_cast<size_t>(tw_) + static_cast<size_t>(tx);
  if (tileDirty_[t]) {
    float far = 0;
    for (int by = ty * kTile; by < std::min(bh_, ty * kTile + kTile); ++by)
      for (int bx = tx * kTile; bx < std::min(bw_, tx * kTile + kTile); ++bx)
        far = std::max(
            far, blocks_[static_cast<size_t>(by) * static_cast<size_t>(bw_) + static_cast<size_t>(bx)].full);
    tileFar_[t] = far;
    tileDirty_[t] = 0;
  }
  return tileFar_[t];
}

}  // namespace vetla
