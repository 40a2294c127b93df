#pragma once
// Small vector helpers shared by the duel camera operators, and the
// quantisation of angles to the 65,536-step circle the cameras work on.

#include <cmath>

#include "math/zokxvector.h"

namespace kxduelcamera {

inline zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
// a + (b - a) * t.
inline zokxVector3 Toward(const zokxVector3& a, const zokxVector3& b, float t) { return Add(a, Scale(Sub(b, a), t)); }
// The unit vector of v; the zero vector stays zero.
inline zokxVector3 Unit(const zokxVector3& v) {
  zokxVector3 out;
  zokxVector3::NormalizedOrZero(out, v);
  return out;
}

constexpr float kPi = 3.14159265358979f;

// Radians to degrees on the 65,536-step circle: the step count rounded half
// away from zero, times 360 / 65536.
inline float QuantiseDegrees(float radians) {
  const float steps = std::round(radians * 32768.0f / kPi);
  return steps * 360.0f / 65536.0f;
}
// Degrees to radians on the same circle.
inline float QuantiseRadians(float degrees) {
  const float steps = std::round(degrees * 65536.0f / 360.0f);
  return steps * 2.0f * kPi / 65536.0f;
}
inline float ToRadians(float degrees) { return degrees * kPi / 180.0f; }

}  // namespace kxduelcamera
