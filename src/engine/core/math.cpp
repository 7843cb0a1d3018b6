/*
 * Vector, quaternion and scalar arithmetic with explicit answers for degenerate input such as zero
 * lengths, parallel vectors and empty ranges. Quaternion angles are in degrees here, while the
 * vector rotateTowards takes radians. Both quaternion interpolators normalise their inputs and
 * then share slerpUnclamped, which leaves limiting t to them.
 */
#include "platform/math.h"

#include <algorithm>

namespace vetla {

Vec3 Vec3::normalized() const {
  float len = length();
  // Very short vectors become zero instead of being blown up by the division, and lookRotation
  // tests for that result.
  return len > 1e-5f ? *this / len : Vec3{};
}

float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  return a + (b - a) * t;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.length();
  // The zero test matters when maxDelta is negative: without it, equal points would divide by zero
  // below.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians) {
  float curLen = current.length();
  float tgtLen = target.length();
  if (curLen < 1e-6f || tgtLen < 1e-6f) return current;
  Vec3 a = current / curLen;
  Vec3 b = target / tgtLen;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  float cosAngle = clamp(dot(a, b), -1.0f, 1.0f);
  float angle = std::acos(cosAngle);
  // Only the direction comes from target; the length stays that of current. Turning (2,0,0) fully
  // towards (0,0,5) gives (0,0,2).
  if (angle <= maxRadians || angle < 1e-6f) return b * curLen;
  Vec3 axis = cross(a, b);
  if (axis.sqrLength() < 1e-12f) {
    // Opposite directions: any perpendicular axis will do.
    axis = cross(a, std::fabs(a.y) < 0.99f ? Vec3::up() : Vec3::right());
  }
  Quat q = Quat::angleAxis(maxRadians * kRad2Deg, axis);
  return (q * a) * curLen;
}

float angleBetween(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.sqrLength() * b.sqrLength());
  if (denom < 1e-12f) return 0.0f;
  return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float x, float y, float z) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(y, Vec3::up()) * angleAxis(x, Vec3::right()) * angleAxis(z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  if (r.sqrLength() < 1e-12f) {
    // Looking straight along `up`: pick a right vector that keeps the turn minimal.
    r = cross(Vec3::forward(), f);
    // Reached when forward and up both lie along the z axis, so that both cross products vanish.
    if (r.sqrLength() < 1e-12f) r = Vec3::right();
  }
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a multiple of the largest quaternion component, which keeps s well away
  // from zero. Identity has trace 3, so s = 4 and w = 1; a half turn about x has trace -1 and
  // takes the next branch, with s = 4 and x = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, so this second test keeps the
  // result below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz, from the rotation matrix.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
  // For this rotation order the matrix entry m12 is -sin(x); the clamp keeps rounding from taking
  // asin out of its domain.
  float sinX = clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 degrees only the difference y - z is still defined, so (90, 50, 20) comes back
  // as (90, 30, 0): the same rotation with other angles.
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold all of the roll into yaw.
    ex = std::asin(sinX);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0;
  } else {
    ex = std::asin(sinX);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}

// Each write renormalises, so the other components change too: setting x to 1 on the identity
// gives about (0.707, 0, 0, 0.707). Writing four components one after another is therefore not the
// same as assigning them together.
void Quat::setComponent(int index, float value) {
  float* c[4] = {&x, &y, &z, &w};
  *c[index & 3] = value;
  *this = normalized();
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates without building a matrix, by v + 2w(u x v) + 2u x (u x v). This holds for unit
// quaternions only.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  // Near 1 a float acos is too coarse, so rotations less than about 0.16 degrees apart count as
  // equal. rotateTowards then goes straight to its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

static Quat slerpUnclamped(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // Negating one side keeps its rotation but makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // As theta nears zero, so does the divisor sin(theta), so close rotations are blended linearly
  // and renormalised.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a.normalized(), b.normalized(), clamp01(t)); }

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle < 1e-4f) return to.normalized();
  // The step limit becomes a fraction of the arc: 90 degrees apart with maxDegrees 30 gives t =
  // 1/3.
  return slerpUnclamped(from.normalized(), to.normalized(), std::min(1.0f, maxDegrees / angle));
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor makes negative input wrap upwards: repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
  // rounding at the ends.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  if (length <= 0) return 0;
  t = repeat(t, length * 2.0f);
  // With length 3, t = 4 lies one past the turn and gives 3 - 1 = 2.
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // Picks the shorter way round: from 10 to 350, repeat gives 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool approximately(float a, float b) {
  // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below, so values near zero
  // can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace vetla
