// Small value types for positions, rotations and colours, in the engine's
// conventions: y up, angles in degrees at the API, quaternions inside.
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const;
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// Moves from `from` toward `to` by at most `maxDelta`, landing on `to` when nearer.
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta);
  /// The point at fraction t (clamped to [0, 1]) of the way from a to b.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
};

/// A unit quaternion; Euler angles are degrees applied z, then x, then y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }

  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// The rotation whose forward (z) axis points along `forward` and whose up
  /// (y) axis lies as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
  /// The angle in degrees of the smallest rotation taking a into b.
  static float Angle(Quaternion a, Quaternion b);
  /// Turns `from` toward `to` by at most `maxDegrees`, landing on `to` when nearer.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);

  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

/// An RGBA colour with channels from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
