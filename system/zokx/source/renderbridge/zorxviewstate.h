#pragma once
// The render bridge's one camera: a view and a projection shared by every
// recording thread, their product, and four side planes for sphere culling.
// Matrices are row-vector 4x4; the
// stored projection maps depth to 0..1, the setters take -1..1 matrices.

#include <atomic>
#include <cstdint>

#include "renderbridge/zorxthread.h"

class zorxViewState {
 public:
  zorxViewState();
  virtual ~zorxViewState();
  zorxViewState(const zorxViewState&) = delete;
  zorxViewState& operator=(const zorxViewState&) = delete;

  // Whether a sphere lies inside the four side planes (touching counts).
  bool IsSphereVisible(const float* centre, float radius);

  alignas(16) float view[16];
  alignas(16) float projection[16];
  std::atomic<int32_t> rebuildPlanes{1};
  float planes[4][4] = {};
  struct zorxRecursiveLock lock;
  alignas(16) float viewProjection[16];
  std::atomic<int32_t> viewProjectionChanged{1};

  // view·projection, recomputed under the lock when a setter changed them.
  void ViewProjection(float* out);

 private:
  void BuildPlanes();
};

// The process-wide view state (null before zorxCreateViewState).
zorxViewState* zorxGetViewState();
zorxViewState* zorxCreateViewState();
void zorxDestroyViewState();

void zorxGetViewMatrix(float* out);
void zorxGetProjectionMatrixSignedDepth(float* out);
void zorxGetViewProjectionMatrix(float* out);
void zorxSetViewMatrix(const float* m);
void zorxResetViewMatrix();
void zorxSetLookAt(const float* eye, const float* target, const float* up);
void zorxSetProjectionMatrix(const float* m);
void zorxSetOrthoProjection(float left, float right, float bottom, float top, float nearZ, float farZ);
void zorxSetFrustumProjection(float left, float right, float bottom, float top, float nearZ, float farZ);
// Vertical field of view in 65536ths of a turn.
void zorxSetPerspectiveProjection(int32_t angle, float aspect, float nearZ, float farZ);

// Basis helpers on 16-byte rows.
void zorxBuildBasis(float* out, int i, int j, const float* vector, const float* hint);
void zorxNormalizeVector3(float* v);
void zorxNormalizeVector4(float* out, const float* in);
void zorxMultiply33(float* out, const float* a, const float* b);
