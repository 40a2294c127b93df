#pragma once
// Rotation quaternion (x, y, z, w) in the zokxVector4 layout; (0, 0, 0, 1) is
// no rotation. Adding, scaling, dot products and plain linear interpolation
// are the zokxVector4 operations. Multiply(a, out, b) = a⊗b, which rotates by
// b first, then by a; Concat(a, out, b) = b⊗a.

#include "math/zokxvector.h"

struct zokxMatrix33;
struct zokxMatrix44;

struct zokxQuaternion : zokxVector4 {
  zokxQuaternion() : zokxVector4(0.0f, 0.0f, 0.0f, 1.0f) {}
  zokxQuaternion(float x_, float y_, float z_, float w_) : zokxVector4(x_, y_, z_, w_) {}
  zokxQuaternion(const zokxVector3& v, float w_) : zokxVector4(v, w_) {}
  static zokxQuaternion FromVector4(const zokxVector4& v) { return zokxQuaternion(v.x, v.y, v.z, v.w); }

  static const zokxQuaternion& IdentityConstant();
  static const zokxQuaternion& XConstant();
  static const zokxQuaternion& ZeroConstant();

  zokxQuaternion& Identity() {
    Set(0.0f, 0.0f, 0.0f, 1.0f);
    return *this;
  }
  static zokxVector3& GetXyz(const zokxQuaternion& q, zokxVector3& out) {
    out.x = q.x;
    out.y = q.y;
    out.z = q.z;
    return out;
  }
  float LengthSquared() const { return LengthSquared4(); }

  // Divides by the length; below 1e-4 the result is (1, 0, 0, 0).
  zokxQuaternion& Normalize();
  static zokxQuaternion& Normalized(const zokxQuaternion& q, zokxQuaternion& out) {
    out = q;
    return out.Normalize();
  }
  // Divides by the length unless it is below 1e-4 (then left unchanged).
  zokxQuaternion& NormalizeSafe();
  bool IsNormalized() const { return __builtin_fabsf(LengthSquared4() - 1.0f) < 0.001f; }

  static zokxQuaternion& Conjugate(const zokxQuaternion& q, zokxQuaternion& out);
  zokxQuaternion Conjugated() const {
    zokxQuaternion c;
    return Conjugate(*this, c);
  }
  zokxQuaternion& ConjugateInPlace() { return Conjugate(*this, *this); }

  static zokxQuaternion& Multiply(const zokxQuaternion& a, zokxQuaternion& out, const zokxQuaternion& b);
  static zokxQuaternion& Concat(const zokxQuaternion& a, zokxQuaternion& out, const zokxQuaternion& b) {
    return Multiply(b, out, a);
  }

  // Note the order: output first. The axis is not normalised.
  static zokxQuaternion& FromAxisAngle(zokxQuaternion& out, const zokxVector3& axis, float angle);
  static zokxQuaternion& RotationZ(zokxQuaternion& out, float angle);
  // (qY⊗qX)⊗qZ, normalised: applies Z, then X, then Y.
  static zokxQuaternion& FromEuler(zokxQuaternion& out, float angleY, float angleX, float angleZ);
  static zokxQuaternion& FromMatrix33(zokxQuaternion& out, const zokxMatrix33& m);
  static zokxQuaternion& FromMatrix(zokxQuaternion& out, const zokxMatrix44& m);
  static zokxMatrix33& ToMatrix33(const zokxQuaternion& q, zokxMatrix33& out);
  static zokxMatrix44& ToMatrix44(const zokxQuaternion& q, zokxMatrix44& out);
  static zokxVector3& RotateVector(const zokxQuaternion& q, zokxVector3& out, const zokxVector3& v);

  // Shortest-arc spherical interpolation; plain linear blending when the
  // absolute dot product exceeds 0.97. The result is normalised.
  static zokxQuaternion& Slerp(const zokxQuaternion& a, zokxQuaternion& out, const zokxQuaternion& b, float t);
};

static_assert(sizeof(zokxQuaternion) == 16);
