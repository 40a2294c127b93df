#pragma once
// 3x3 and 4x4 float matrices. Storage is row by row; matrices act on column
// vectors (p' = M·p), so the axes of a transform are its first three columns
// and the translation of a zokxMatrix44 is its fourth column (elements 3, 7,
// 11). Multiply(a, out, b) gives a·b; Concat(a, out, b) gives b·a (a first,
// then b). Every operation works on a local copy, so the output may alias an
// input. Nothing here allocates.

#include "math/zokxvector.h"

struct zokxQuaternion;

struct zokxMatrix33 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // identity when default-constructed

  zokxMatrix33() = default;
  zokxMatrix33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
      : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
  // Copies from a matrix; a null source leaves this unchanged.
  zokxMatrix33& Copy(const zokxMatrix33* src) {
    if (src) *this = *src;
    return *this;
  }
  static zokxMatrix33 FromColumns(const zokxVector3& a, const zokxVector3& b, const zokxVector3& c) {
    return zokxMatrix33(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
  }

  static const zokxMatrix33& IdentityMatrix();
  static zokxMatrix33& Identity(zokxMatrix33& out) { return out.SetIdentity(); }
  zokxMatrix33& SetIdentity() {
    *this = zokxMatrix33();
    return *this;
  }

  static zokxMatrix33& RotationX(zokxMatrix33& out, float angle);
  static zokxMatrix33& RotationZ(zokxMatrix33& out, float angle);
  // Matrix of the quaternion (axis·sin(angle/2), cos(angle/2)); axis as given.
  static zokxMatrix33& RotationAxis(zokxMatrix33& out, const zokxVector3& axis, float angle);
  static zokxMatrix33& FromQuaternion(zokxMatrix33& out, const zokxQuaternion& q);
  static zokxMatrix33& FromConjugateQuaternion(zokxMatrix33& out, const zokxQuaternion& q);
  static zokxQuaternion& ToQuaternion(const zokxMatrix33& m, zokxQuaternion& out);

  static zokxMatrix33& Concat(const zokxMatrix33& a, zokxMatrix33& out, const zokxMatrix33& b);
  static zokxVector3& TransformVector(const zokxMatrix33& m, zokxVector3& out, const zokxVector3& v) {
    const float x = m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z;
    const float y = m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z;
    const float z = m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z;
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
  }
  zokxVector3 GetAxisY() const { return zokxVector3(m[0][1], m[1][1], m[2][1]); }
  zokxMatrix33& Transpose();

  // Gauss-Jordan with partial pivoting. Fails (false, matrix unchanged) when
  // the largest remaining pivot magnitude of a column is below the tolerance.
  bool Invert(float tolerance = 0.001f);
  // Invert, then transpose whether or not the inversion succeeded.
  bool InverseTranspose();
};

struct zokxMatrix44 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // identity by default

  zokxMatrix44() = default;
  zokxMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
               float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}
  // Columns 0-3 with last row (0, 0, 0, 1).
  static zokxMatrix44 FromColumns(const zokxVector3& xAxis, const zokxVector3& yAxis, const zokxVector3& zAxis,
                                  const zokxVector3& position) {
    return zokxMatrix44(xAxis.x, yAxis.x, zAxis.x, position.x, xAxis.y, yAxis.y, zAxis.y, position.y, xAxis.z, yAxis.z,
                        zAxis.z, position.z, 0, 0, 0, 1);
  }
  static zokxMatrix44 FromMatrix33(const zokxMatrix33& r);
  static zokxMatrix44 FromQuaternion(const zokxQuaternion& q);
  // Identity with the three axis columns set.
  static zokxMatrix44& FromAxes(zokxMatrix44& out, const zokxVector3& xAxis, const zokxVector3& yAxis,
                                const zokxVector3& zAxis);

  static const zokxMatrix44& IdentityMatrix();
  static zokxMatrix44& Identity(zokxMatrix44& out) { return out.SetIdentity(); }
  zokxMatrix44& SetIdentity() {
    *this = zokxMatrix44();
    return *this;
  }
  static float At(const zokxMatrix44& mat, int row, int column) { return mat.m[row][column]; }

  static zokxMatrix44& Multiply(const zokxMatrix44& a, zokxMatrix44& out, const zokxMatrix44& b);
  static zokxMatrix44& Concat(const zokxMatrix44& a, zokxMatrix44& out, const zokxMatrix44& b) {
    return Multiply(b, out, a);
  }

  // Inverse by cofactors; true when the (signed) determinant exceeds 1e-5.
  // The inverse is stored whatever the determinant.
  bool InvertInPlace();
  static zokxMatrix44& Invert(const zokxMatrix44& src, zokxMatrix44& out) {
    out = src;
    out.InvertInPlace();
    return out;
  }
  // Identity with the 3x3 part replaced by the inverse transpose of src's.
  static zokxMatrix44& NormalMatrix(const zokxMatrix44& src, zokxMatrix44& out);

  zokxMatrix44& Transpose();
  static zokxMatrix44& Transposed(const zokxMatrix44& src, zokxMatrix44& out);
  // To and from the plain transposed form (sixteen floats, translation at 12-14).
  static float* Transposed(const zokxMatrix44& src, float* out);
  static zokxMatrix44& Transposed(const float* src, zokxMatrix44& out);

  static bool NearlyEquals(const zokxMatrix44& a, const zokxMatrix44& b);

  static zokxMatrix44& RotationX(zokxMatrix44& out, float angle);
  static zokxMatrix44& RotationY(zokxMatrix44& out, float angle);
  static zokxMatrix44& RotationZ(zokxMatrix44& out, float angle);
  static zokxMatrix44& RotationAxis(zokxMatrix44& out, const zokxVector3& axis, float angle);
  // Euler orders: the name lists the axes in the order they apply, and the
  // angles are passed in that order (RotationXYZ = Rz·Ry·Rx).
  static zokxMatrix44& RotationXYZ(zokxMatrix44& out, float angleX, float angleY, float angleZ);
  static zokxMatrix44& RotationXZY(zokxMatrix44& out, float angleX, float angleZ, float angleY);
  static zokxMatrix44& RotationYXZ(zokxMatrix44& out, float angleY, float angleX, float angleZ);
  static zokxMatrix44& RotationYZX(zokxMatrix44& out, float angleY, float angleZ, float angleX);
  static zokxMatrix44& RotationZXY(zokxMatrix44& out, float angleZ, float angleX, float angleY);
  static zokxMatrix44& RotationZYX(zokxMatrix44& out, float angleZ, float angleY, float angleX);

  static zokxVector3& TransformPoint(const zokxMatrix44& mat, zokxVector3& out, const zokxVector3& v) {
    const float x = mat.m[0][0] * v.x + mat.m[0][1] * v.y + mat.m[0][2] * v.z + mat.m[0][3];
    const float y = mat.m[1][0] * v.x + mat.m[1][1] * v.y + mat.m[1][2] * v.z + mat.m[1][3];
    const float z = mat.m[2][0] * v.x + mat.m[2][1] * v.y + mat.m[2][2] * v.z + mat.m[2][3];
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
  }
  static zokxVector3& TransformVector(const zokxMatrix44& mat, zokxVector3& out, const zokxVector3& v) {
    const float x = mat.m[0][0] * v.x + mat.m[0][1] * v.y + mat.m[0][2] * v.z;
    const float y = mat.m[1][0] * v.x + mat.m[1][1] * v.y + mat.m[1][2] * v.z;
    const float z = mat.m[2][0] * v.x + mat.m[2][1] * v.y + mat.m[2][2] * v.z;
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
  }
  static zokxVector4& TransformVector4(const zokxMatrix44& mat, zokxVector4& out, const zokxVector4& v);

  zokxVector3 GetTranslation() const { return zokxVector3(m[0][3], m[1][3], m[2][3]); }
  zokxMatrix44& SetTranslation(const zokxVector3& v) { return SetTranslation(v.x, v.y, v.z); }
  zokxMatrix44& SetTranslation(float x, float y, float z) {
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    return *this;
  }
  // Replaces out by the pure translation.
  static zokxMatrix44& Translation(zokxMatrix44& out, const zokxVector3& v) {
    out.SetIdentity();
    return out.SetTranslation(v);
  }
  // Note the order: output first. Copy of src with translation += v (world space).
  static zokxMatrix44& Translate(zokxMatrix44& out, const zokxMatrix44& src, const zokxVector3& v);
  // Copy of src whose translation becomes src·(v, 1): moves along src's own axes.
  static zokxMatrix44& TranslateLocal(zokxMatrix44& out, const zokxVector3& v, const zokxMatrix44& src);

  zokxVector3 GetAxisX() const { return zokxVector3(m[0][0], m[1][0], m[2][0]); }
  zokxVector3 GetAxisY() const { return zokxVector3(m[0][1], m[1][1], m[2][1]); }
  zokxVector3 GetAxisZ() const { return zokxVector3(m[0][2], m[1][2], m[2][2]); }
  // x, y, z of column 0-3; any other index changes nothing.
  static zokxMatrix44& SetColumn(zokxMatrix44& mat, int index, const zokxVector3& v) {
    if (index >= 0 && index < 4) {
      mat.m[0][index] = v.x;
      mat.m[1][index] = v.y;
      mat.m[2][index] = v.z;
    }
    return mat;
  }
  zokxMatrix33& GetRotation(zokxMatrix33& out) const;
  zokxMatrix44& SetRotation(const zokxMatrix33& r);
  zokxMatrix44& SetRotationFromQuaternion(const zokxQuaternion& q);
  static zokxMatrix44& SetDiagonal(zokxMatrix44& mat, const zokxVector3& v);

  // diag(x, y, z, 1).
  static zokxMatrix44& Scaling(const zokxVector3& v, zokxMatrix44& out);
  // Note the order: output first. diag(v, 1)·src (the translation scales too).
  static zokxMatrix44& Scale(zokxMatrix44& out, const zokxMatrix44& src, const zokxVector3& v);
  // src·diag(v, 1): columns 0-2 scaled, translation unchanged.
  static zokxMatrix44& ScaleLocal(zokxMatrix44& out, const zokxVector3& v, const zokxMatrix44& src);
  static zokxMatrix44& ScaleInPlace(zokxMatrix44& mat, const zokxVector3& v);
  zokxVector3 GetScale() const;
  // Columns 0-2 normalised by the zokxVector3::Normalize rule.
  zokxMatrix44& NormalizeAxes();

  // s = 2 / |q|² (0 for a zero quaternion, which gives the identity).
  static zokxMatrix44& FromQuaternionUnnormalized(zokxMatrix44& out, const zokxQuaternion& q);

  // Rotation that carries unit p onto unit q and r onto s (p ⟂ r, q ⟂ s).
  static zokxMatrix44& FromTwoFrames(zokxMatrix44& out, const zokxVector3& p, const zokxVector3& q,
                                     const zokxVector3& r, const zokxVector3& s);
  // Rotation whose first row is the negated, normalised direction; a zero
  // direction gives the identity.
  static zokxMatrix44& BasisFromDirection(zokxMatrix44& out, const zokxVector3& direction);
};

static_assert(sizeof(zokxMatrix33) == 36);
static_assert(sizeof(zokxMatrix44) == 64);
static_assert(std::is_trivially_copyable_v<zokxMatrix33> && std::is_trivially_copyable_v<zokxMatrix44>);
