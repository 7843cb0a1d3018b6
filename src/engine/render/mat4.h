// A column-major 4 x 4 matrix, as GL takes it. World space is left-handed (y up, z forward);
// the projection maps a camera's +z view onto GL's clip space.
#pragma once

#include <cmath>

#include "platform/math.h"
#include "platform/object.h"

namespace vetla {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 p, Quat q, Vec3 s) {
    Mat4 r;
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
  }
  // Camera view: the inverse of a rigid placement.
  static Mat4 view(Vec3 p, Quat q) {
    Mat4 r = trs(Vec3::zero(), q.inverse(), Vec3::one());
    Vec3 t = q.inverse() * (-p);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  // Looks along +z; depth maps near..far to -1..1.
  static Mat4 perspective(float fovYDegrees, float aspect, float n, float f) {
    Mat4 r;
    const float t = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    for (float& v : r.m) v = 0;
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = (f + n) / (f - n);
    r.m[11] = 1;
    r.m[14] = -2 * f * n / (f - n);
    return r;
  }
  // Pixels (origin bottom left) to clip space.
  static Mat4 ortho(float w, float h) {
    Mat4 r;
    r.m[0] = 2 / w;
    r.m[5] = 2 / h;
    r.m[10] = -1;
    r.m[12] = -1;
    r.m[13] = -1;
    return r;
  }

  Mat4 operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vec3 point(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
  }
  Vec3 direction(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
  // x, y, z, w of a point through a projection.
  void project(Vec3 v, float out[4]) const {
    for (int row = 0; row < 4; ++row)
      out[row] = at(row, 0) * v.x + at(row, 1) * v.y + at(row, 2) * v.z + at(row, 3);
  }
};

// The world placement of an object: position, rotation and scale through its parent chain.
inline Mat4 worldMatrix(const Transform& t) {
  Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  const GameObject* p = t.gameObject().parent();
  return p ? worldMatrix(p->transform()) * local : local;
}

}  // namespace vetla
