#include "renderbridge/zorxviewstate.h"

#include <cmath>
#include <cstring>

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

zorxViewState* g_view = nullptr;

// The view state, created on first use so that the camera can be set
// before the bridge starts.
zorxViewState& View() { return *zorxCreateViewState(); }

// Every setter leaves the product and the planes to be rebuilt.
void Changed(bool viewChanged) {
  zorxViewState& v = View();
  v.viewProjectionChanged.store(1);
  v.rebuildPlanes.store(1);
  if (viewChanged)
    zorxMarkMatrixCachesDirty();
  else
    zorxMarkWorldViewProjectionDirty();
}

// -1..1 depth to 0..1: m[r][2] := (m[r][2] + m[r][3]) / 2.
void SetProjectionSigned(const float* m) {
  zorxViewState& v = View();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) v.projection[r * 4 + c] = m[r * 4 + c];
    v.projection[r * 4 + 2] = (m[r * 4 + 2] + m[r * 4 + 3]) * 0.5f;
  }
  Changed(false);
}

void Cross(float* out, const float* a, const float* b) {
  const float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  out[0] = r[0];
  out[1] = r[1];
  out[2] = r[2];
}

}  // namespace

zorxViewState::zorxViewState() {
  zorxMatrix44Identity(view);
  zorxMatrix44Identity(projection);
  zorxMatrix44Identity(viewProjection);
  zorxInitRecursiveLock(&lock);
}

zorxViewState::~zorxViewState() { zorxDestroyLock(&lock); }

void zorxViewState::ViewProjection(float* out) {
  if (viewProjectionChanged.load()) {
    zorxRecursiveLock(&lock);
    zorxMatrix44Multiply(viewProjection, view, projection);
    viewProjectionChanged.store(0);
    zorxRecursiveUnlock(&lock);
  }
  std::memcpy(out, viewProjection, sizeof viewProjection);
}

void zorxViewState::BuildPlanes() {
  float vp[16];
  zorxMatrix44Multiply(vp, view, projection);
  auto col = [&vp](int c, int r) { return vp[r * 4 + c]; };
  const int axis[4] = {0, 0, 1, 1};
  const float sign[4] = {-1, 1, -1, 1};
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 4; ++k) planes[p][k] = col(3, k) + sign[p] * col(axis[p], k);
    const float len =
        std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2]);
    for (int k = 0; k < 4; ++k) planes[p][k] /= len;
  }
}

bool zorxViewState::IsSphereVisible(const float* c, float radius) {
  if (rebuildPlanes.load()) {
    zorxRecursiveLock(&lock);
    if (rebuildPlanes.load()) {
      BuildPlanes();
      rebuildPlanes.store(0);
    }
    zorxRecursiveUnlock(&lock);
  }
  for (const float* p : planes)
    if (p[0] * c[0] + p[1] * c[1] + p[2] * c[2] + p[3] + radius < 0) return false;
  return true;
}

zorxViewState* zorxGetViewState() { return g_view; }
zorxViewState* zorxCreateViewState() {
  if (!g_view) g_view = new zorxViewState();
  return g_view;
}
void zorxDestroyViewState() {
  delete g_view;
  g_view = nullptr;
}

void zorxGetViewMatrix(float* out) { std::memcpy(out, View().view, 16 * sizeof(float)); }

void zorxGetProjectionMatrixSignedDepth(float* out) {
  const float* p = View().projection;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out[r * 4 + c] = p[r * 4 + c];
    out[r * 4 + 2] = 2 * p[r * 4 + 2] - p[r * 4 + 3];
  }
}

void zorxGetViewProjectionMatrix(float* out) { View().ViewProjection(out); }

void zorxSetViewMatrix(const float* m) {
  float* v = View().view;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) v[r * 4 + c] = m[r * 4 + c];
  Changed(true);
}

void zorxResetViewMatrix() {
  zorxMatrix44Identity(View().view);
  Changed(true);
}

void zorxSetLookAt(const float* eye, const float* target, const float* up) {
  alignas(16) float axis[4] = {eye[0] - target[0], eye[1] - target[1], eye[2] - target[2], 0};
  alignas(16) float hint[4] = {up[0], up[1], up[2], 0};
  alignas(16) float b[16];
  zorxBuildBasis(b, 2, 1, axis, hint);
  // b rows: 0 = x, 1 = y, 2 = z.
  float* v = View().view;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) v[r * 4 + c] = b[c * 4 + r];
  for (int c = 0; c < 3; ++c) v[12 + c] = -(eye[0] * b[c * 4] + eye[1] * b[c * 4 + 1] + eye[2] * b[c * 4 + 2]);
  Changed(true);
}

void zorxSetProjectionMatrix(const float* m) { SetProjectionSigned(m); }

void zorxSetOrthoProjection(float l, float r, float b, float t, float n, float f) {
  float m[16] = {};
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(l + r) / (r - l);
  m[13] = -(b + t) / (t - b);
  m[14] = -(n + f) / (f - n);
  m[15] = 1;
  SetProjectionSigned(m);
}

void zorxSetFrustumProjection(float l, float r, float b, float t, float n, float f) {
  float m[16] = {};
  m[0] = 2 * n / (r - l);
  m[5] = 2 * n / (t - b);
  m[8] = (l + r) / (r - l);
  m[9] = (b + t) / (t - b);
  m[10] = -(n + f) / (f - n);
  m[11] = -1;
  m[14] = -2 * n * f / (f - n);
  SetProjectionSigned(m);
}

void zorxSetPerspectiveProjection(int32_t angle, float aspect, float n, float f) {
  const float e = std::tan(static_cast<float>(angle) * 6.2831855f * (1.0f / 65536.0f) * 0.5f);
  float m[16] = {};
  m[5] = 1 / e;
  m[0] = (1 / e) / aspect;
  m[10] = (-n - f) / (f - n);
  m[11] = -1;
  m[14] = -2 * n * f / (f - n);
  SetProjectionSigned(m);
}

void zorxNormalizeVector3(float* v) {
  const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len == 0) return;
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
}

void zorxNormalizeVector4(float* out, const float* in) {
  const float len = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2] + in[3] * in[3]);
  for (int k = 0; k < 4; ++k) out[k] = (len == 0) ? in[k] : in[k] / len;
}

void zorxBuildBasis(float* out, int i, int j, const float* vector, const float* hint) {
  float* ri = out + i * 4;
  ri[0] = vector[0];
  ri[1] = vector[1];
  ri[2] = vector[2];
  zorxNormalizeVector3(ri);
  const int k = (i == j) ? (i + 1) % 3 : 3 - i - j;  // the remaining axis
  float* rk = out + k * 4;
  if (j == (i + 1) % 3)
    Cross(rk, ri, hint);
  else
    Cross(rk, hint, ri);
  zorxNormalizeVector3(rk);
  float* rj = out + j * 4;
  if (k == (i + 1) % 3)
    Cross(rj, ri, rk);
  else
    Cross(rj, rk, ri);
  for (int r = 0; r < 3; ++r) out[r * 4 + 3] = 0;
  out[12] = out[13] = out[14] = 0;
  out[15] = 1;
}

void zorxMultiply33(float* out, const float* a, const float* b) {
  float r[12] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i * 4 + j] = r[i * 4 + j];
}
