#include <cmath>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"

const zokxMatrix33& zokxMatrix33::IdentityMatrix() {
  static const zokxMatrix33 identity;
  return identity;
}

zokxMatrix33& zokxMatrix33::RotationX(zokxMatrix33& out, float angle) {
  const float s = sinf(angle), c = cosf(angle);
  out = zokxMatrix33(1, 0, 0, 0, c, -s, 0, s, c);
  return out;
}

zokxMatrix33& zokxMatrix33::RotationZ(zokxMatrix33& out, float angle) {
  const float s = sinf(angle), c = cosf(angle);
  out = zokxMatrix33(c, -s, 0, s, c, 0, 0, 0, 1);
  return out;
}

zokxMatrix33& zokxMatrix33::RotationAxis(zokxMatrix33& out, const zokxVector3& axis, float angle) {
  zokxQuaternion q;
  zokxQuaternion::FromAxisAngle(q, axis, angle);
  return zokxQuaternion::ToMatrix33(q, out);
}

zokxMatrix33& zokxMatrix33::FromQuaternion(zokxMatrix33& out, const zokxQuaternion& q) {
  return zokxQuaternion::ToMatrix33(q, out);
}

zokxMatrix33& zokxMatrix33::FromConjugateQuaternion(zokxMatrix33& out, const zokxQuaternion& q) {
  return zokxQuaternion::ToMatrix33(q.Conjugated(), out);
}

zokxQuaternion& zokxMatrix33::ToQuaternion(const zokxMatrix33& m, zokxQuaternion& out) {
  return zokxQuaternion::FromMatrix33(out, m);
}

zokxMatrix33& zokxMatrix33::Concat(const zokxMatrix33& a, zokxMatrix33& out, const zokxMatrix33& b) {
  zokxMatrix33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = b.m[i][0] * a.m[0][j] + b.m[i][1] * a.m[1][j] + b.m[i][2] * a.m[2][j];
  out = r;
  return out;
}

zokxMatrix33& zokxMatrix33::Transpose() {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const float t = m[i][j];
      m[i][j] = m[j][i];
      m[j][i] = t;
    }
  return *this;
}

bool zokxMatrix33::Invert(float tolerance) {
  zokxMatrix33 a = *this;
  zokxMatrix33 inv;
  for (int j = 0; j < 3; ++j) {
    int pivotRow = j;
    float best = std::fabs(a.m[j][j]);
    for (int row = j + 1; row < 3; ++row) {
      const float v = std::fabs(a.m[row][j]);
      if (v > best) {
        best = v;
        pivotRow = row;
      }
    }
    if (best < tolerance) return false;
    if (pivotRow != j) {
      for (int c = 0; c < 3; ++c) {
        float t = a.m[j][c];
        a.m[j][c] = a.m[pivotRow][c];
        a.m[pivotRow][c] = t;
        t = inv.m[j][c];
        inv.m[j][c] = inv.m[pivotRow][c];
        inv.m[pivotRow][c] = t;
      }
    }
    const float pivot = a.m[j][j];
    for (int c = 0; c < 3; ++c) {
      a.m[j][c] /= pivot;
      inv.m[j][c] /= pivot;
    }
    for (int row = 0; row < 3; ++row) {
      if (row == j) continue;
      const float f = a.m[row][j];
      for (int c = 0; c < 3; ++c) {
        a.m[row][c] -= f * a.m[j][c];
        inv.m[row][c] -= f * inv.m[j][c];
      }
    }
  }
  *this = inv;
  return true;
}

bool zokxMatrix33::InverseTranspose() {
  const bool ok = Invert(0.001f);
  Transpose();
  return ok;
}
