/*
 * Implements the vector, quaternion and colour operations that are too long for the header. The
 * rotation functions build on each other: Euler multiplies three AngleAxis results, RotateTowards
 * measures with Angle and then steps with Slerp, and EulerAngles undoes Euler. They expect unit
 * quaternions, since Inverse only negates the vector part. Nothing here keeps state; each function
 * returns a new value.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length;
  // LookRotation relies on that exact zero to detect a missing direction.
  return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
  Vector3 d = to - from;
  float dist = d.Magnitude();
  // The zero test matters when maxDelta is negative, where the first test fails and the division
  // below would be by zero. From x = 0 to x = 10 with maxDelta 3, the result is x = 3.
  if (dist <= maxDelta || dist == 0) return to;
  return from + d / dist * maxDelta;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion stores half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // z first, then x, then y: the product applies the rightmost factor first.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Computes v + 2w(u × v) + 2u × (u × v), which equals q * v * inverse(q) for a unit quaternion
// without two full products.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-8f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // From the relative rotation's vector and scalar parts, in double: acos of
  // a dot product near 1 loses everything below a few hundredths of a degree.
  Quaternion r = a.Inverse() * b;
  double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
  // q and -q are the same rotation, so the absolute value of w keeps the result between 0 and 180
  // degrees.
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Negating b leaves its rotation unchanged but makes the blend take the shorter arc.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // Near-equal rotations make sin(theta) approach zero, so they are blended linearly and
  // renormalized rather than divided by it.
  if (dot > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3.
  return Slerp(from, to, maxDegrees / angle);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) {
    // Up is parallel to forward: any right axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0}, f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it takes from the square root, choosing one
  // that is well away from zero. Facing (0, 0, -1) gives trace -1 with m11 largest, so s = 4 and y
  // = 1.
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
  return q.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ax = std::asin(sinx);
  float ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  // Negative angles move up one turn, so -90 is reported as 270.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(ax * kRadToDeg), wrap(ay * kRadToDeg), wrap(az * kRadToDeg)};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
