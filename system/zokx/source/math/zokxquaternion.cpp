#include "math/zokxquaternion.h"

#include <cmath>

#include "math/zokxmatrix.h"

const zokxQuaternion& zokxQuaternion::IdentityConstant() {
  static const zokxQuaternion q(0, 0, 0, 1);
  return q;
}
const zokxQuaternion& zokxQuaternion::XConstant() {
  static const zokxQuaternion q(1, 0, 0, 0);
  return q;
}
const zokxQuaternion& zokxQuaternion::ZeroConstant() {
  static const zokxQuaternion q(0, 0, 0, 0);
  return q;
}

namespace {
constexpr float kQuatEpsilon = 1e-4f;
}

zokxQuaternion& zokxQuaternion::Normalize() {
  const float len = Length4();
  if (len < kQuatEpsilon) {
    Set(1.0f, 0.0f, 0.0f, 0.0f);
  } else {
    Set(x / len, y / len, z / len, w / len);
  }
  return *this;
}

zokxQuaternion& zokxQuaternion::NormalizeSafe() {
  const float len = Length4();
  if (!(len < kQuatEpsilon)) Set(x / len, y / len, z / len, w / len);
  return *this;
}

zokxQuaternion& zokxQuaternion::Conjugate(const zokxQuaternion& q, zokxQuaternion& out) {
  using zokxmath_detail::BitsFloat;
  using zokxmath_detail::FloatBits;
  out.x = BitsFloat(FloatBits(q.x) ^ zokxVecSignXyz.lane[0]);
  out.y = BitsFloat(FloatBits(q.y) ^ zokxVecSignXyz.lane[1]);
  out.z = BitsFloat(FloatBits(q.z) ^ zokxVecSignXyz.lane[2]);
  out.w = q.w;
  return out;
}

zokxQuaternion& zokxQuaternion::Multiply(const zokxQuaternion& a, zokxQuaternion& out, const zokxQuaternion& b) {
  const float x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
  const float y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
  const float z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
  const float w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
  out.Set(x, y, z, w);
  return out;
}

zokxQuaternion& zokxQuaternion::FromAxisAngle(zokxQuaternion& out, const zokxVector3& axis, float angle) {
  const float s = sinf(angle * 0.5f);
  out.Set(axis.x * s, axis.y * s, axis.z * s, cosf(angle * 0.5f));
  return out;
}

zokxQuaternion& zokxQuaternion::RotationZ(zokxQuaternion& out, float angle) {
  out.Set(0.0f, 0.0f, sinf(angle * 0.5f), cosf(angle * 0.5f));
  return out;
}

zokxQuaternion& zokxQuaternion::FromEuler(zokxQuaternion& out, float angleY, float angleX, float angleZ) {
  const zokxQuaternion qy(0.0f, sinf(angleY * 0.5f), 0.0f, cosf(angleY * 0.5f));
  const zokxQuaternion qx(sinf(angleX * 0.5f), 0.0f, 0.0f, cosf(angleX * 0.5f));
  const zokxQuaternion qz(0.0f, 0.0f, sinf(angleZ * 0.5f), cosf(angleZ * 0.5f));
  zokxQuaternion q;
  Multiply(qy, q, qx);
  Multiply(q, q, qz);
  out = q;
  return out.NormalizeSafe();
}

namespace {
zokxQuaternion& FromRotation(zokxQuaternion& out, float m00, float m01, float m02, float m10, float m11, float m12,
                             float m20, float m21, float m22) {
  const float t = m00 + m11 + m22;
  float x, y, z, w;
  if (t > 0.0f) {
    w = sqrtf(t + 1.0f) * 0.5f;
    const float f = 1.0f / (4.0f * w);
    x = (m21 - m12) * f;
    y = (m02 - m20) * f;
    z = (m10 - m01) * f;
  } else if (m00 > m11 && m00 > m22) {
    x = sqrtf(m00 - m11 - m22 + 1.0f) * 0.5f;
    const float f = 1.0f / (4.0f * x);
    y = (m01 + m10) * f;
    z = (m02 + m20) * f;
    w = (m21 - m12) * f;
  } else if (m11 > m22) {
    y = sqrtf(m11 - m00 - m22 + 1.0f) * 0.5f;
    const float f = 1.0f / (4.0f * y);
    x = (m01 + m10) * f;
    z = (m12 + m21) * f;
    w = (m02 - m20) * f;
  } else {
    z = sqrtf(m22 - m00 - m11 + 1.0f) * 0.5f;
    const float f = 1.0f / (4.0f * z);
    x = (m02 + m20) * f;
    y = (m12 + m21) * f;
    w = (m10 - m01) * f;
  }
  out.Set(x, y, z, w);
  return out.NormalizeSafe();
}
}  // namespace

zokxQuaternion& zokxQuaternion::FromMatrix33(zokxQuaternion& out, const zokxMatrix33& m) {
  const auto& a = m.m;
  return FromRotation(out, a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2]);
}

zokxQuaternion& zokxQuaternion::FromMatrix(zokxQuaternion& out, const zokxMatrix44& m) {
  const auto& a = m.m;
  return FromRotation(out, a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2]);
}

zokxMatrix33& zokxQuaternion::ToMatrix33(const zokxQuaternion& q, zokxMatrix33& out) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  out = zokxMatrix33(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),  //
                     2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),  //
                     2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
  return out;
}

zokxMatrix44& zokxQuaternion::ToMatrix44(const zokxQuaternion& q, zokxMatrix44& out) {
  zokxMatrix33 r;
  ToMatrix33(q, r);
  out.SetIdentity();
  return out.SetRotation(r);
}

zokxVector3& zokxQuaternion::RotateVector(const zokxQuaternion& q, zokxVector3& out, const zokxVector3& v) {
  zokxMatrix33 r;
  ToMatrix33(q, r);
  return zokxMatrix33::TransformVector(r, out, v);
}

zokxQuaternion& zokxQuaternion::Slerp(const zokxQuaternion& a, zokxQuaternion& out, const zokxQuaternion& b, float t) {
  float d = Dot4(a, b);
  float sign = 1.0f;
  if (d < 0.0f) {
    sign = -1.0f;
    d = -d;
  }
  float wa, wb;
  if (d <= 0.97f) {
    const float theta = acosf(d);
    const float st = sinf(theta);
    wa = sinf((1.0f - t) * theta) / st;
    wb = sinf(t * theta) / st;
  } else {
    wa = 1.0f - t;
    wb = t;
  }
  const float fa = wa * sign;
  zokxQuaternion r(fa * a.x + wb * b.x, fa * a.y + wb * b.y, fa * a.z + wb * b.z, fa * a.w + wb * b.w);
  out = r;
  return out.NormalizeSafe();
}
