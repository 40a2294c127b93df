#pragma once
// Per-thread world-matrix stack of the render bridge and its matrix helpers.
// Matrices are sixteen floats in row order used with row vectors (p' = p·M):
// the translation sits in row 3, and in a product A·B the transform A applies
// first. 3x3 matrices are three rows of four floats (the fourth float of each
// row is not part of the matrix); 2x2 matrices are four floats.
//
// Each thread has its own stack inside its draw state; a thread that pushes
// gives it a buffer with zorxSetMatrixStack first. Without a buffer
// (capacity 0), and past the capacity, the top is a single spare matrix kept
// in the thread's record. Every change of the stack or of the top matrix
// marks the thread's world-view and world-view-projection caches dirty.

#include <cstdint>

struct zorxMatrixStack {
  float* buffer = nullptr;  // caller-owned, 16-byte aligned, capacity matrices
  uint64_t capacity = 0;
  uint64_t depth = 0;  // wraps around below 0
  alignas(16) float spare[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float* top = spare;
};

// The calling thread's stack.
zorxMatrixStack& zorxGetThreadMatrixStack();

// Buffer and capacity replaced, depth 0, top set to the identity.
void zorxSetMatrixStack(float* buffer, uint32_t capacity);
// Depth 0; the matrix at depth 0 is not changed.
void zorxResetMatrixStack();
// Depth + 1; the new top is a copy of the old one.
void zorxPushMatrix();
// Depth - 1.
void zorxPopMatrix();
// Copies the top matrix to out (sixteen floats).
void zorxGetMatrix(float* out);
void zorxLoadMatrix(const float* matrix);
void zorxLoadIdentity();
// top := matrix·top.
void zorxMultMatrix(const float* matrix);
// Row 3 of top (x, y, z) += x·row 0 + y·row 1 + z·row 2.
void zorxTranslateMatrix(float x, float y, float z);
// Rows 0, 1, 2 of top (all four elements) scaled by x, y, z.
void zorxScaleMatrix(float x, float y, float z);
// Upper-left 3x3 of top := R·(that 3x3), R the rotation by angle about z
// (65536 units a turn); the rest of top is unchanged.
void zorxRotateMatrixZ(int angle);
// top := inverse of top.
void zorxInvertMatrix();

// out[c] = sum over r of v[r]·m[r][c].
void zorxTransformVector4(const float* m, float* out, const float* v);
// a := a·b for 3x3 matrices.
void zorxMatrix33Multiply(float* a, const float* b);
// out := a·b for 4x4 matrices; out may be a or b.
void zorxMatrix44Multiply(float* out, const float* a, const float* b);
// Determinant of the 3x3 left when row r and column c are removed.
float zorxMatrix44Minor(const float* m, int r, int c);
// Inverse by cofactors; a singular matrix gives non-finite values.
void zorxMatrix44Inverse(float* out, const float* m);
void zorxMatrix33Inverse(float* out, const float* m);
void zorxMatrix44Identity(float* out);
// Every element outside the upper-left rows x columns block gets the
// identity's value.
void zorxMatrix22Complete(float* m, int rows, int columns);
void zorxMatrix33Complete(float* m, int rows, int columns);
void zorxMatrix44Complete(float* m, int rows, int columns);
