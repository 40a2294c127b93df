#include <cmath>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"

const zokxMatrix44& zokxMatrix44::IdentityMatrix() {
  static const zokxMatrix44 identity;
  return identity;
}

zokxMatrix44 zokxMatrix44::FromMatrix33(const zokxMatrix33& r) {
  zokxMatrix44 out;
  out.SetRotation(r);
  return out;
}

zokxMatrix44 zokxMatrix44::FromQuaternion(const zokxQuaternion& q) {
  zokxMatrix44 out;
  zokxQuaternion::ToMatrix44(q, out);
  return out;
}

zokxMatrix44& zokxMatrix44::FromAxes(zokxMatrix44& out, const zokxVector3& xAxis, const zokxVector3& yAxis,
                                     const zokxVector3& zAxis) {
  out.SetIdentity();
  SetColumn(out, 0, xAxis);
  SetColumn(out, 1, yAxis);
  return SetColumn(out, 2, zAxis);
}

// One row of the result at a time, as the sum of the four rows of b scaled
// by the elements of that row of a.
zokxMatrix44& zokxMatrix44::Multiply(const zokxMatrix44& a, zokxMatrix44& out, const zokxMatrix44& b) {
  zokxMatrix44 r;
  for (int i = 0; i < 4; ++i) {
    const float a0 = a.m[i][0], a1 = a.m[i][1], a2 = a.m[i][2], a3 = a.m[i][3];
    for (int j = 0; j < 4; ++j) r.m[i][j] = a0 * b.m[0][j] + a1 * b.m[1][j] + a2 * b.m[2][j] + a3 * b.m[3][j];
  }
  out = r;
  return out;
}

bool zokxMatrix44::InvertInPlace() {
  const float(&s)[4][4] = m;
  // 2x2 minors of rows 0-1 and of rows 2-3.
  const float a0 = s[0][0] * s[1][1] - s[0][1] * s[1][0];
  const float a1 = s[0][0] * s[1][2] - s[0][2] * s[1][0];
  const float a2 = s[0][0] * s[1][3] - s[0][3] * s[1][0];
  const float a3 = s[0][1] * s[1][2] - s[0][2] * s[1][1];
  const float a4 = s[0][1] * s[1][3] - s[0][3] * s[1][1];
  const float a5 = s[0][2] * s[1][3] - s[0][3] * s[1][2];
  const float b0 = s[2][0] * s[3][1] - s[2][1] * s[3][0];
  const float b1 = s[2][0] * s[3][2] - s[2][2] * s[3][0];
  const float b2 = s[2][0] * s[3][3] - s[2][3] * s[3][0];
  const float b3 = s[2][1] * s[3][2] - s[2][2] * s[3][1];
  const float b4 = s[2][1] * s[3][3] - s[2][3] * s[3][1];
  const float b5 = s[2][2] * s[3][3] - s[2][3] * s[3][2];

  float adj[4][4];
  adj[0][0] = s[1][1] * b5 - s[1][2] * b4 + s[1][3] * b3;
  adj[1][0] = -s[1][0] * b5 + s[1][2] * b2 - s[1][3] * b1;
  adj[2][0] = s[1][0] * b4 - s[1][1] * b2 + s[1][3] * b0;
  adj[3][0] = -s[1][0] * b3 + s[1][1] * b1 - s[1][2] * b0;
  adj[0][1] = -s[0][1] * b5 + s[0][2] * b4 - s[0][3] * b3;
  adj[1][1] = s[0][0] * b5 - s[0][2] * b2 + s[0][3] * b1;
  adj[2][1] = -s[0][0] * b4 + s[0][1] * b2 - s[0][3] * b0;
  adj[3][1] = s[0][0] * b3 - s[0][1] * b1 + s[0][2] * b0;
  adj[0][2] = s[3][1] * a5 - s[3][2] * a4 + s[3][3] * a3;
  adj[1][2] = -s[3][0] * a5 + s[3][2] * a2 - s[3][3] * a1;
  adj[2][2] = s[3][0] * a4 - s[3][1] * a2 + s[3][3] * a0;
  adj[3][2] = -s[3][0] * a3 + s[3][1] * a1 - s[3][2] * a0;
  adj[0][3] = -s[2][1] * a5 + s[2][2] * a4 - s[2][3] * a3;
  adj[1][3] = s[2][0] * a5 - s[2][2] * a2 + s[2][3] * a1;
  adj[2][3] = -s[2][0] * a4 + s[2][1] * a2 - s[2][3] * a0;
  adj[3][3] = s[2][0] * a3 - s[2][1] * a1 + s[2][2] * a0;

  // Row 0 against its cofactors (column 0 of the adjugate).
  const float det = s[0][0] * adj[0][0] + s[0][1] * adj[1][0] + s[0][2] * adj[2][0] + s[0][3] * adj[3][0];
  const float inv = 1.0f / det;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = adj[i][j] * inv;
  return det > 1e-5f;
}

zokxMatrix44& zokxMatrix44::NormalMatrix(const zokxMatrix44& src, zokxMatrix44& out) {
  zokxMatrix33 r;
  src.GetRotation(r);
  r.InverseTranspose();
  out.SetIdentity();
  return out.SetRotation(r);
}

zokxMatrix44& zokxMatrix44::Transpose() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const float t = m[i][j];
      m[i][j] = m[j][i];
      m[j][i] = t;
    }
  return *this;
}

zokxMatrix44& zokxMatrix44::Transposed(const zokxMatrix44& src, zokxMatrix44& out) {
  out = src;
  return out.Transpose();
}

float* zokxMatrix44::Transposed(const zokxMatrix44& src, float* out) {
  const zokxMatrix44 c = src;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[j * 4 + i] = c.m[i][j];
  return out;
}

zokxMatrix44& zokxMatrix44::Transposed(const float* src, zokxMatrix44& out) {
  zokxMatrix44 c;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c.m[i][j] = src[j * 4 + i];
  out = c;
  return out;
}

bool zokxMatrix44::NearlyEquals(const zokxMatrix44& a, const zokxMatrix44& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!(std::fabs(a.m[i][j] - b.m[i][j]) < 0.001f)) return false;
  return true;
}

namespace {
zokxMatrix44& SetRotation3(zokxMatrix44& out, float m00, float m01, float m02, float m10, float m11, float m12,
                           float m20, float m21, float m22) {
  out = zokxMatrix44(m00, m01, m02, 0, m10, m11, m12, 0, m20, m21, m22, 0, 0, 0, 0, 1);
  return out;
}
}  // namespace

zokxMatrix44& zokxMatrix44::RotationX(zokxMatrix44& out, float angle) {
  const float s = sinf(angle), c = cosf(angle);
  return SetRotation3(out, 1, 0, 0, 0, c, -s, 0, s, c);
}

zokxMatrix44& zokxMatrix44::RotationY(zokxMatrix44& out, float angle) {
  const float s = sinf(angle), c = cosf(angle);
  return SetRotation3(out, c, 0, s, 0, 1, 0, -s, 0, c);
}

zokxMatrix44& zokxMatrix44::RotationZ(zokxMatrix44& out, float angle) {
  const float s = sinf(angle), c = cosf(angle);
  return SetRotation3(out, c, -s, 0, s, c, 0, 0, 0, 1);
}

zokxMatrix44& zokxMatrix44::RotationAxis(zokxMatrix44& out, const zokxVector3& axis, float angle) {
  const float c = cosf(angle), s = sinf(angle), t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  return SetRotation3(out, x * x * t + c, x * y * t - z * s, x * z * t + y * s,  //
                      x * y * t + z * s, y * y * t + c, y * z * t - x * s,       //
                      x * z * t - y * s, y * z * t + x * s, z * z * t + c);
}

// Euler orders, each entry the expanded product of the single-axis rotations.
zokxMatrix44& zokxMatrix44::RotationXYZ(zokxMatrix44& out, float angleX, float angleY, float angleZ) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Rz·Ry·Rx
  return SetRotation3(out, cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx,  //
                      sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx,       //
                      -sy, cy * sx, cy * cx);
}

zokxMatrix44& zokxMatrix44::RotationXZY(zokxMatrix44& out, float angleX, float angleZ, float angleY) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Ry·Rz·Rx
  return SetRotation3(out, cy * cz, sy * sx - cy * sz * cx, cy * sz * sx + sy * cx,  //
                      sz, cz * cx, -cz * sx,                                         //
                      -sy * cz, sy * sz * cx + cy * sx, cy * cx - sy * sz * sx);
}

zokxMatrix44& zokxMatrix44::RotationYXZ(zokxMatrix44& out, float angleY, float angleX, float angleZ) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Rz·Rx·Ry
  return SetRotation3(out, cz * cy - sz * sx * sy, -sz * cx, cz * sy + sz * sx * cy,  //
                      sz * cy + cz * sx * sy, cz * cx, sz * sy - cz * sx * cy,        //
                      -cx * sy, sx, cx * cy);
}

zokxMatrix44& zokxMatrix44::RotationYZX(zokxMatrix44& out, float angleY, float angleZ, float angleX) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Rx·Rz·Ry
  return SetRotation3(out, cz * cy, -sz, cz * sy,                               //
                      cx * sz * cy + sx * sy, cx * cz, cx * sz * sy - sx * cy,  //
                      sx * sz * cy - cx * sy, sx * cz, sx * sz * sy + cx * cy);
}

zokxMatrix44& zokxMatrix44::RotationZXY(zokxMatrix44& out, float angleZ, float angleX, float angleY) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Ry·Rx·Rz
  return SetRotation3(out, cy * cz + sy * sx * sz, sy * sx * cz - cy * sz, sy * cx,  //
                      cx * sz, cx * cz, -sx,                                         //
                      cy * sx * sz - sy * cz, sy * sz + cy * sx * cz, cy * cx);
}

zokxMatrix44& zokxMatrix44::RotationZYX(zokxMatrix44& out, float angleZ, float angleY, float angleX) {
  const float sx = sinf(angleX), cx = cosf(angleX), sy = sinf(angleY), cy = cosf(angleY);
  const float sz = sinf(angleZ), cz = cosf(angleZ);
  // Rx·Ry·Rz
  return SetRotation3(out, cy * cz, -cy * sz, sy,                                //
                      cx * sz + sx * sy * cz, cx * cz - sx * sy * sz, -sx * cy,  //
                      sx * sz - cx * sy * cz, sx * cz + cx * sy * sz, cx * cy);
}

zokxVector4& zokxMatrix44::TransformVector4(const zokxMatrix44& mat, zokxVector4& out, const zokxVector4& v) {
  float r[4];
  for (int i = 0; i < 4; ++i) r[i] = mat.m[i][0] * v.x + mat.m[i][1] * v.y + mat.m[i][2] * v.z + mat.m[i][3] * v.w;
  return out.Set(r[0], r[1], r[2], r[3]);
}

zokxMatrix44& zokxMatrix44::Translate(zokxMatrix44& out, const zokxMatrix44& src, const zokxVector3& v) {
  out = src;
  out.m[0][3] += v.x;
  out.m[1][3] += v.y;
  out.m[2][3] += v.z;
  return out;
}

zokxMatrix44& zokxMatrix44::TranslateLocal(zokxMatrix44& out, const zokxVector3& v, const zokxMatrix44& src) {
  zokxVector3 t;
  TransformPoint(src, t, v);
  out = src;
  return out.SetTranslation(t);
}

zokxMatrix33& zokxMatrix44::GetRotation(zokxMatrix33& out) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] = m[i][j];
  return out;
}

zokxMatrix44& zokxMatrix44::SetRotation(const zokxMatrix33& r) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = r.m[i][j];
  return *this;
}

zokxMatrix44& zokxMatrix44::SetRotationFromQuaternion(const zokxQuaternion& q) {
  zokxMatrix33 r;
  zokxQuaternion::ToMatrix33(q, r);
  return SetRotation(r);
}

zokxMatrix44& zokxMatrix44::SetDiagonal(zokxMatrix44& mat, const zokxVector3& v) {
  return mat.SetRotation(zokxMatrix33(v.x, 0, 0, 0, v.y, 0, 0, 0, v.z));
}

zokxMatrix44& zokxMatrix44::Scaling(const zokxVector3& v, zokxMatrix44& out) {
  out = zokxMatrix44(v.x, 0, 0, 0, 0, v.y, 0, 0, 0, 0, v.z, 0, 0, 0, 0, 1);
  return out;
}

zokxMatrix44& zokxMatrix44::Scale(zokxMatrix44& out, const zokxMatrix44& src, const zokxVector3& v) {
  out = src;
  const float f[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) out.m[i][j] *= f[i];
  return out;
}

zokxMatrix44& zokxMatrix44::ScaleLocal(zokxMatrix44& out, const zokxVector3& v, const zokxMatrix44& src) {
  out = src;
  const float f[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] *= f[j];
  return out;
}

zokxMatrix44& zokxMatrix44::ScaleInPlace(zokxMatrix44& mat, const zokxVector3& v) {
  const float f[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) mat.m[i][j] *= f[i];
  return mat;
}

zokxVector3 zokxMatrix44::GetScale() const {
  return zokxVector3(GetAxisX().Length(), GetAxisY().Length(), GetAxisZ().Length());
}

zokxMatrix44& zokxMatrix44::NormalizeAxes() {
  for (int j = 0; j < 3; ++j) {
    zokxVector3 axis(m[0][j], m[1][j], m[2][j]);
    axis.Normalize();
    SetColumn(*this, j, axis);
  }
  return *this;
}

zokxMatrix44& zokxMatrix44::FromQuaternionUnnormalized(zokxMatrix44& out, const zokxQuaternion& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  const float s = n > 0.0f ? 2.0f / n : 0.0f;
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  return SetRotation3(out, 1.0f - s * (y * y + z * z), s * (x * y - w * z), s * (x * z + w * y),  //
                      s * (x * y + w * z), 1.0f - s * (x * x + z * z), s * (y * z - w * x),       //
                      s * (x * z - w * y), s * (y * z + w * x), 1.0f - s * (x * x + y * y));
}
