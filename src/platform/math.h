// Vectors, rotations and the small numeric helpers the game uses.
// Left-handed, y up, z forward; angles in degrees unless a name says radians.
#pragma once

#include <cmath>

namespace vetla {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float distance(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0..1
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Turns `current` toward `target` by at most maxRadians; the length of `current` is kept.
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians);
float angleBetween(Vec3 a, Vec3 b);  // degrees, 0..180

// A half-line: cameras make them from screen points, physics casts them.
struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat angleAxis(float degrees, Vec3 axis);
  // Applies z, then x, then y (degrees).
  static Quat euler(float x, float y, float z);
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles in the same order, each read back in 0..360.
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // Writes one component and renormalises, as the engine contract asks.
  void setComponent(int index, float value);
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float dot(Quat a, Quat b);
float angleBetween(Quat a, Quat b);   // degrees
Quat slerp(Quat a, Quat b, float t);  // t clamped to 0..1
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Scalar helpers.
float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
float deltaAngle(float current, float target);  // shortest signed difference, degrees
bool approximately(float a, float b);

}  // namespace vetla
