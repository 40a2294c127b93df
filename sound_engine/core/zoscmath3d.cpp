#include "core/zoscmath3d.h"

#include <cmath>
#include <cstring>

void zoscVec3Add(zoscVec3& out, const zoscVec3& a, const zoscVec3& b) { out = {a.x + b.x, a.y + b.y, a.z + b.z}; }

void zoscVec3Sub(zoscVec3& out, const zoscVec3& a, const zoscVec3& b) { out = {a.x - b.x, a.y - b.y, a.z - b.z}; }

void zoscVec3Cross(zoscVec3& out, const zoscVec3& a, const zoscVec3& b) {
  out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float zoscVec3Dot(const zoscVec3& a, const zoscVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float zoscVec3Length(const zoscVec3& a) { return std::sqrt(zoscVec3Dot(a, a)); }

void zoscVec3Normalize(zoscVec3& out, const zoscVec3& a) {
  const float length = zoscVec3Length(a);
  out = {a.x / length, a.y / length, a.z / length};
}

float zoscVec3Angle(const zoscVec3& a, const zoscVec3& b) {
  const float cosine = zoscVec3Dot(a, b) / (zoscVec3Length(a) * zoscVec3Length(b));
  if (std::isnan(cosine) || cosine < -1.0f) return 3.1415927f;
  if (cosine > 1.0f) return 0.0f;
  return std::acos(cosine);
}

bool zoscVec3IsNan(const zoscVec3& a) { return std::isnan(a.x) || std::isnan(a.y) || std::isnan(a.z); }

void zoscClear16(void* record) { std::memset(record, 0, 16); }

void zoscMat44Identity(zoscMat44& m) {
  m = zoscMat44{};
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
}

void zoscMat44Multiply(zoscMat44& out, const zoscMat44& a, const zoscMat44& b) {
  zoscMat44 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      product.At(row, column) = sum;
    }
  }
  out = product;
}

void zoscMat44Transpose(zoscMat44& out, const zoscMat44& a) {
  zoscMat44 transposed;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transposed.At(row, column) = a.At(column, row);
  }
  out = transposed;
}

void zoscMat44TransformVec4(zoscVec4& out, const zoscMat44& m, const zoscVec4& v) {
  zoscVec4 result;
  float* r[4] = {&result.x, &result.y, &result.z, &result.w};
  for (int row = 0; row < 4; ++row) {
    *r[row] = m.At(row, 0) * v.x + m.At(row, 1) * v.y + m.At(row, 2) * v.z + m.At(row, 3) * v.w;
  }
  out = result;
}

void zoscMat44TransformPoint(zoscVec3& out, const zoscMat44& m, const zoscVec3& p) {
  zoscVec3 result;
  result.x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
  result.y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  result.z = m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3);
  out = result;
}

void zoscMat44LookAt(zoscMat44& m, const zoscVec3& eye, const zoscVec3& target, const zoscVec3& up) {
  zoscVec3 forward;
  zoscVec3Sub(forward, eye, target);
  zoscVec3Normalize(forward, forward);
  zoscVec3 right;
  zoscVec3Cross(right, up, forward);
  zoscVec3Normalize(right, right);
  zoscVec3 upward;
  zoscVec3Cross(upward, forward, right);
  zoscVec3Normalize(upward, upward);
  const zoscVec3* rows[3] = {&right, &upward, &forward};
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) = rows[row]->x;
    m.At(row, 1) = rows[row]->y;
    m.At(row, 2) = rows[row]->z;
    m.At(row, 3) = -zoscVec3Dot(*rows[row], eye);
  }
  m.At(3, 0) = eye.x;
  m.At(3, 1) = eye.y;
  m.At(3, 2) = eye.z;
  m.At(3, 3) = 1.0f;
}
