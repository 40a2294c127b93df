// The sound engine's own 3D operations for positional sound: single-precision
// vectors {x, y, z} and 4 x 4 matrices stored row by row (element (row,
// column) at index 4 * row + column) that multiply column vectors on their
// right. Units are whatever the game passes in.
#pragma once

#include <cstdint>

struct zoscVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct zoscVec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

struct zoscMat44 {
  float m[16] = {};
  float& At(int row, int column) { return m[4 * row + column]; }
  float At(int row, int column) const { return m[4 * row + column]; }
};

void zoscVec3Add(zoscVec3& out, const zoscVec3& a, const zoscVec3& b);
void zoscVec3Sub(zoscVec3& out, const zoscVec3& a, const zoscVec3& b);
void zoscVec3Cross(zoscVec3& out, const zoscVec3& a, const zoscVec3& b);
float zoscVec3Dot(const zoscVec3& a, const zoscVec3& b);
float zoscVec3Length(const zoscVec3& a);
// out = a / length(a); a zero vector gives NaN components.
void zoscVec3Normalize(zoscVec3& out, const zoscVec3& a);
// The angle in radians between a and b: pi when the cosine is below -1 or not
// a number (a zero vector), 0 when rounding pushes it above 1.
float zoscVec3Angle(const zoscVec3& a, const zoscVec3& b);
bool zoscVec3IsNan(const zoscVec3& a);
// Zeroes a 16-byte record.
void zoscClear16(void* record);

void zoscMat44Identity(zoscMat44& m);
// out = a x b; out may be a or b.
void zoscMat44Multiply(zoscMat44& out, const zoscMat44& a, const zoscMat44& b);
void zoscMat44Transpose(zoscMat44& out, const zoscMat44& a);
// out = m x v over all four rows.
void zoscMat44TransformVec4(zoscVec4& out, const zoscMat44& m, const zoscVec4& v);
// out = rows 0-2 of m x (p, 1).
void zoscMat44TransformPoint(zoscVec3& out, const zoscMat44& m, const zoscVec3& p);
// The listener matrix: rows 0-2 map a world point to listener space (x to the
// right, y up, z growing behind the listener, so a source in front has a
// negative z); row 3 keeps the eye position. Eye = target or an up vector
// parallel to the view give NaN rows; the caller keeps them out.
void zoscMat44LookAt(zoscMat44& m, const zoscVec3& eye, const zoscVec3& target, const zoscVec3& up);
