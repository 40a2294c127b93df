#include "renderbridge/zorxmatrixstack.h"

#include <cstring>

namespace {
thread_local zorxMatrixStack t_stack;

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The top is the slot of the current depth inside the buffer, or the spare
// matrix when the depth lies outside the capacity.
void UpdateTop(zorxMatrixStack& s) {
  s.top = (s.depth < s.capacity) ? s.buffer + s.depth * 16 : s.spare;
}
}  // namespace

zorxMatrixStack& zorxGetThreadMatrixStack() {
  zorxMatrixStack& s = t_stack;
  if (!s.top) UpdateTop(s);
  return s;
}

void zorxSetMatrixStack(float* buffer, uint32_t capacity) {
  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  s.buffer = capacity ? buffer : nullptr;
  s.capacity = s.buffer ? capacity : 0;
  s.depth = 0;
  UpdateTop(s);
  std::memcpy(s.top, kIdentity, sizeof kIdentity);
}

void zorxResetMatrixStack() {
  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  s.depth = 0;
  UpdateTop(s);
}

void zorxPushMatrix() {
  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  const float* old = s.top;
  ++s.depth;
  UpdateTop(s);
  if (s.top != old) std::memcpy(s.top, old, 16 * sizeof(float));
}

void zorxPopMatrix() {
  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  --s.depth;
  UpdateTop(s);
}

void zorxGetMatrix(float* out) { std::memcpy(out, zorxGetThreadMatrixStack().top, 16 * sizeof(float)); }

void zorxLoadMatrix(const float* matrix) {
  std::memmove(zorxGetThreadMatrixStack().top, matrix, 16 * sizeof(float));
}

void zorxLoadIdentity() { zorxLoadMatrix(kIdentity); }

void zorxMultMatrix(const float* matrix) {
  float* top = zorxGetThreadMatrixStack().top;
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = matrix[i * 4 + 0] * top[0 + j] + matrix[i * 4 + 1] * top[4 + j] +
                     matrix[i * 4 + 2] * top[8 + j] + matrix[i * 4 + 3] * top[12 + j];
  std::memcpy(top, r, sizeof r);
}

void zorxTranslateMatrix(float x, float y, float z) {
  float* t = zorxGetThreadMatrixStack().top;
  for (int j = 0; j < 3; ++j) t[12 + j] += x * t[j] + y * t[4 + j] + z * t[8 + j];
}

void zorxScaleMatrix(float x, float y, float z) {
  float* t = zorxGetThreadMatrixStack().top;
  const float f[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) t[i * 4 + j] *= f[i];
}
