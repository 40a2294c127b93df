#include "renderbridge/zorxmatrixstack.h"

#include <cmath>
#include <cstring>

#include "renderbridge/zorxdrawstate.h"

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The top is the slot of the current depth inside the buffer, or the spare
// matrix when the depth lies outside the capacity.
void UpdateTop(zorxMatrixStack& s) { s.top = (s.depth < s.capacity) ? s.buffer + s.depth * 16 : s.spare; }

// The calling thread's stack, with its caches marked dirty: every caller
// below changes the stack or its top.
zorxMatrixStack& Changing() {
  zorxMarkMatrixCachesDirty();
  return zorxGetThreadMatrixStack();
}

// Complete an n x n matrix stored with the given row stride.
void Complete(float* m, int n, int stride, int rows, int columns) {
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (r >= rows || c >= columns) m[r * stride + c] = (r == c) ? 1.0f : 0.0f;
}

}  // namespace

void zorxSetMatrixStack(float* buffer, uint32_t capacity) {
  zorxMatrixStack& s = Changing();
  s.buffer = capacity ? buffer : nullptr;
  s.capacity = s.buffer ? capacity : 0;
  s.depth = 0;
  UpdateTop(s);
  std::memcpy(s.top, kIdentity, sizeof kIdentity);
}

void zorxResetMatrixStack() {
  zorxMatrixStack& s = Changing();
  s.depth = 0;
  UpdateTop(s);
}

void zorxPushMatrix() {
  zorxMatrixStack& s = Changing();
  const float* old = s.top;
  ++s.depth;
  UpdateTop(s);
  if (s.top != old) std::memcpy(s.top, old, 16 * sizeof(float));
}

void zorxPopMatrix() {
  zorxMatrixStack& s = Changing();
  --s.depth;
  UpdateTop(s);
}

void zorxGetMatrix(float* out) { std::memcpy(out, zorxGetThreadMatrixStack().top, 16 * sizeof(float)); }

void zorxLoadMatrix(const float* matrix) { std::memmove(Changing().top, matrix, 16 * sizeof(float)); }

void zorxLoadIdentity() { zorxLoadMatrix(kIdentity); }

void zorxMultMatrix(const float* matrix) {
  float* top = Changing().top;
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = matrix[i * 4 + 0] * top[0 + j] + matrix[i * 4 + 1] * top[4 + j] + matrix[i * 4 + 2] * top[8 + j] +
                     matrix[i * 4 + 3] * top[12 + j];
  std::memcpy(top, r, sizeof r);
}

void zorxTranslateMatrix(float x, float y, float z) {
  float* t = Changing().top;
  for (int j = 0; j < 3; ++j) t[12 + j] += x * t[j] + y * t[4 + j] + z * t[8 + j];
}

void zorxScaleMatrix(float x, float y, float z) {
  float* t = Changing().top;
  const float f[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) t[i * 4 + j] *= f[i];
}

void zorxRotateMatrixZ(int angle) {
  float* t = Changing().top;
  const double a = static_cast<double>(angle) * 6.283185307179586 / 65536.0;
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  const float r2[4] = {c, s, -s, c};
  float r[12];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) r[i * 4 + j] = r2[i * 2 + j];
  zorxMatrix33Complete(r, 2, 2);
  float m[12];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m[i * 4 + j] = (j < 3) ? t[i * 4 + j] : 0.0f;
  zorxMatrix33Multiply(r, m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i * 4 + j] = r[i * 4 + j];
}

void zorxInvertMatrix() {
  float* t = Changing().top;
  float inv[16];
  zorxMatrix44Inverse(inv, t);
  std::memcpy(t, inv, sizeof inv);
}

void zorxTransformVector4(const float* m, float* out, const float* v) {
  float r[4];
  for (int c = 0; c < 4; ++c) r[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + v[3] * m[12 + c];
  std::memcpy(out, r, sizeof r);
}

void zorxMatrix33Multiply(float* a, const float* b) {
  float r[12] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i * 4 + j] = r[i * 4 + j];
}

void zorxMatrix44Multiply(float* out, const float* a, const float* b) {
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
  std::memcpy(out, r, sizeof r);
}

float zorxMatrix44Minor(const float* m, int r, int c) {
  float s[9];
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j)
      if (j != c) s[k++] = m[i * 4 + j];
  }
  return s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) + s[2] * (s[3] * s[7] - s[4] * s[6]);
}

void zorxMatrix44Inverse(float* out, const float* m) {
  float cof[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) cof[r * 4 + c] = (((r + c) & 1) ? -1.0f : 1.0f) * zorxMatrix44Minor(m, r, c);
  // Expanded along the first column.
  const float det = m[0] * cof[0] + m[4] * cof[4] + m[8] * cof[8] + m[12] * cof[12];
  // The adjugate is the transposed cofactor matrix.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[r * 4 + c] = cof[c * 4 + r] / det;
}

void zorxMatrix33Inverse(float* out, const float* m) {
  auto e = [m](int r, int c) { return m[r * 4 + c]; };
  float cof[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
      cof[r * 3 + c] = e(r0, c0) * e(r1, c1) - e(r0, c1) * e(r1, c0);
    }
  const float det = e(0, 0) * cof[0] + e(1, 0) * cof[3] + e(2, 0) * cof[6];
  float r[12] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i * 4 + j] = cof[j * 3 + i] / det;
  std::memcpy(out, r, sizeof r);
}

void zorxMatrix44Identity(float* out) { std::memcpy(out, kIdentity, sizeof kIdentity); }

void zorxMatrix22Complete(float* m, int rows, int columns) { Complete(m, 2, 2, rows, columns); }
void zorxMatrix33Complete(float* m, int rows, int columns) { Complete(m, 3, 4, rows, columns); }
void zorxMatrix44Complete(float* m, int rows, int columns) { Complete(m, 4, 4, rows, columns); }
