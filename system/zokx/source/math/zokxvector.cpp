#include "math/zokxvector.h"

#include <cmath>

#include "math/zokxmathutil.h"
#include "renderbridge/zorxmatrixstack.h"

const zokxVector2& zokxVector2::OneVector() {
  static const zokxVector2 v(1.0f, 1.0f);
  return v;
}
const zokxVector2& zokxVector2::ZeroVector() {
  static const zokxVector2 v(0.0f, 0.0f);
  return v;
}
const zokxVector3& zokxVector3::ZeroVector() {
  static const zokxVector3 v(0.0f, 0.0f, 0.0f);
  return v;
}
const zokxVector3& zokxVector3::OneVector() {
  static const zokxVector3 v(1.0f, 1.0f, 1.0f);
  return v;
}
const zokxVector3& zokxVector3::UnitX() {
  static const zokxVector3 v(1.0f, 0.0f, 0.0f);
  return v;
}
const zokxVector3& zokxVector3::UnitY() {
  static const zokxVector3 v(0.0f, 1.0f, 0.0f);
  return v;
}
const zokxVector3& zokxVector3::UnitZ() {
  static const zokxVector3 v(0.0f, 0.0f, 1.0f);
  return v;
}
const zokxVector4& zokxVector4::ZeroVector() {
  static const zokxVector4 v(0.0f, 0.0f, 0.0f, 0.0f);
  return v;
}

float zokxVector2::Angle(const zokxVector2& v) { return zokxWrapAngle(atan2f(v.y, v.x) - 1.5707964f); }

void zokxVector3::Orthonormalize(zokxVector3& a, zokxVector3& b, zokxVector3& c) {
  zokxVector3 t;
  a.Normalize();
  b.SubInPlace(Scale(a, t, Dot(a, b)));
  b.Normalize();
  c.SubInPlace(Scale(a, t, Dot(a, c)));
  c.SubInPlace(Scale(b, t, Dot(b, c)));
  c.Normalize();
}

zokxVector3& zokxVector3::TransformDirectionByCurrentMatrix(zokxVector3& out, const zokxVector3& v) {
  alignas(16) float m[16];
  zorxGetMatrix(m);
  const float x = v.x * m[0] + v.y * m[4] + v.z * m[8];
  const float y = v.x * m[1] + v.y * m[5] + v.z * m[9];
  const float z = v.x * m[2] + v.y * m[6] + v.z * m[10];
  return out.Set(x, y, z);
}

zokxVector3& zokxVector3::TransformPointByCurrentMatrix(zokxVector3& out, const zokxVector3& v) {
  alignas(16) float m[16];
  zorxGetMatrix(m);
  const float x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
  const float y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
  const float z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
  return out.Set(x, y, z);
}
