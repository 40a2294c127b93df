#pragma once
// Per-thread world-matrix stack of the render bridge. Matrices are sixteen
// floats in row order used with row vectors (p' = p·M): the translation sits
// in row 3, and in a product A·B the transform A applies first.
//
// Each thread has its own stack; a thread that pushes gives it a buffer with
// zorxSetMatrixStack first. Without a buffer (capacity 0), and past the
// capacity, the top is a single spare matrix kept in the thread's record.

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
