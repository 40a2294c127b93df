#include "effects/zokxview.h"

#include <cmath>

#include "math/zokxmathutil.h"
#include "model/zokxcamera.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxviewstate.h"
#include "zokxsystem.h"

namespace {

thread_local zokxView* t_currentView = nullptr;

// Frustum and orthographic projections (column vectors, depth -1..1).
void Frustum(zokxMatrix44& m, float l, float r, float b, float t, float n, float f) {
  m = zokxMatrix44();
  m.m[0][0] = 2.0f * n / (r - l);
  m.m[0][2] = (r + l) / (r - l);
  m.m[1][1] = 2.0f * n / (t - b);
  m.m[1][2] = (t + b) / (t - b);
  m.m[2][2] = -(f + n) / (f - n);
  m.m[2][3] = -2.0f * f * n / (f - n);
  m.m[3][2] = -1.0f;
  m.m[3][3] = 0.0f;
}

void Ortho(zokxMatrix44& m, float l, float r, float b, float t, float n, float f) {
  m = zokxMatrix44();
  m.m[0][0] = 2.0f / (r - l);
  m.m[0][3] = -(r + l) / (r - l);
  m.m[1][1] = 2.0f / (t - b);
  m.m[1][3] = -(t + b) / (t - b);
  m.m[2][2] = -2.0f / (f - n);
  m.m[2][3] = -(f + n) / (f - n);
}

// Perspective with a vertical field of view in 65536ths of a turn, as the
// render bridge builds it.
void Perspective(zokxMatrix44& m, int32_t angle, float aspect, float n, float f) {
  const float e = std::tan(static_cast<float>(angle) * 6.2831855f * (1.0f / 65536.0f) * 0.5f);
  m = zokxMatrix44();
  m.m[1][1] = 1.0f / e;
  m.m[0][0] = (1.0f / e) / aspect;
  m.m[2][2] = (-n - f) / (f - n);
  m.m[2][3] = -2.0f * n * f / (f - n);
  m.m[3][2] = -1.0f;
  m.m[3][3] = 0.0f;
}

// Scales a plane to unit length over its four components (a zero plane stays).
void NormalizePlane(float* p, float a, float b, float c, float d) {
  const float len = std::sqrt(a * a + b * b + c * c + d * d);
  const float k = len == 0.0f ? 1.0f : 1.0f / len;
  p[0] = a * k;
  p[1] = b * k;
  p[2] = c * k;
  p[3] = d * k;
}

bool IsOrthographic(const zokxMatrix44& projection) {
  return projection.m[3][0] == 0.0f && projection.m[3][1] == 0.0f && projection.m[3][2] == 0.0f;
}

// The render size over the logical size along one axis (1 before the
// system reports a render size).
float RenderScale(uint32_t renderSize, float logicalSize) {
  return (renderSize != 0 ? static_cast<float>(renderSize) : logicalSize) / logicalSize;
}

}  // namespace

zokxVector3 zokxViewReferenceAxis() {
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return zokxVector3(0.0f, 1.0f, 0.0f);
  return zokxVector3(system->referenceAxis[0], system->referenceAxis[1], system->referenceAxis[2]);
}

float zokxViewLogicalWidth() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetScreenWidth() != 0 ? static_cast<float>(system->GetScreenWidth()) : 1280.0f;
}

float zokxViewLogicalHeight() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetScreenHeight() != 0 ? static_cast<float>(system->GetScreenHeight()) : 720.0f;
}

zokxView::zokxView(int32_t full) {
  if (full == 0) return;
  fov = 45.0f;
  nearZ = kzokxViewDefaultNear;
  farZ = kzokxViewDefaultFar;
  minDepth = 0.0f;
  maxDepth = 1.0f;
  SetViewport(0.0f, 0.0f, zokxViewLogicalWidth(), zokxViewLogicalHeight());
  if (t_currentView == nullptr) t_currentView = this;
}

zokxView::~zokxView() {
  if (t_currentView == this) t_currentView = nullptr;
}

zokxView* zokxView::GetCurrent() { return t_currentView; }
void zokxView::SetCurrent(zokxView* view) { t_currentView = view; }

void zokxView::SetViewport(float x, float y, float width, float height) {
  viewportX = scissorX = x;
  viewportY = scissorY = y;
  viewportWidth = scissorWidth = width;
  viewportHeight = scissorHeight = height;
  centreX = x + width / 2.0f;
  centreY = y + height / 2.0f;
}

void zokxView::SetPerspective() {
  const float s = 2.0f * nearZ * std::tan(fov * 3.1415927f / 180.0f * 0.5f) / zokxViewLogicalWidth();
  const float x = viewportX - centreX, y = viewportY - centreY;
  Frustum(projection, s * x, s * (x + viewportWidth), s * y, s * (y + viewportHeight), nearZ, farZ);
}

void zokxView::SetCamera(const zokxCamera& camera) {
  if ((camera.projectionKind & 1) != 0) {
    fov = 45.0f;
    const float x = viewportX - centreX, y = viewportY - centreY;
    Ortho(projection, x, x + viewportWidth, y, y + viewportHeight, nearZ, farZ);
  } else {
    fov = camera.fieldOfView;
    SetPerspective();
  }
  BuildMatrices(camera.viewMatrix);
  eye = camera.eye;
  side = camera.side;
  up = camera.up;
  camera.GetViewDirection(viewDirection);
  cullNear = nearZ;
  cullFar = farZ;
  orthographic = camera.projectionKind & 1;
  // The half angle on the 65536-steps-per-turn grid the engine's angles use.
  const float steps = std::round(fov * 0.5f * 65536.0f / 360.0f);
  const float angle = steps * 6.2831855f / 65536.0f;
  tanHalfFov = std::tan(angle);
  tanHalfFovAspect = viewportWidth != 0.0f ? tanHalfFov * viewportHeight / viewportWidth : 0.0f;
  sinHalfFov = std::sin(angle);
}

void zokxView::SetFov(const zokxMatrix44& viewMatrix, float newFov) {
  fov = newFov;
  SetPerspective();
  BuildMatrices(viewMatrix);
}

void zokxView::BuildMatrices(const zokxMatrix44& viewMatrix) {
  view = viewMatrix;

  // A fixed 60-degree square projection of the scene seen from 100 units
  // behind the camera.
  zokxMatrix44 reference, backed;
  Perspective(reference, 10923, 1.0f, 1.0f, 10000.0f);
  zokxMatrix44::TranslateLocal(backed, zokxVector3(0.0f, 0.0f, -100.0f), view);
  zokxMatrix44::Multiply(reference, referenceProjection, backed);

  inverseView = view;
  inverseView.InvertInPlace();
  cameraRotation = inverseView;
  cameraRotation.SetTranslation(0.0f, 0.0f, 0.0f);

  zokxVector3 axis;
  zokxMatrix44::TransformVector(view, axis, zokxViewReferenceAxis());
  zokxMatrix44::RotationZ(billboardRotation, std::atan2(axis.z, axis.x) + 3.1415927f / 2.0f);

  // Side planes through the eye from the projection's x and y rows and its
  // w row: each keeps the points whose clip x (or y) lies within +-w.
  const float ax = projection.m[0][0], axz = projection.m[0][2];
  const float ay = projection.m[1][1], ayz = projection.m[1][2];
  const float wz = projection.m[3][2];
  if (ax != 0.0f) {
    NormalizePlane(planes[0], 1.0f, 0.0f, (axz + wz) / ax, 0.0f);
    NormalizePlane(planes[1], -1.0f, 0.0f, -(axz - wz) / ax, 0.0f);
  }
  if (ay != 0.0f) {
    NormalizePlane(planes[2], 0.0f, -1.0f, -(ayz - wz) / ay, 0.0f);
    NormalizePlane(planes[3], 0.0f, 1.0f, (ayz + wz) / ay, 0.0f);
  }
  t_currentView = this;
}

bool zokxView::IsPointVisible(const zokxVector3& point) const {
  zokxVector3 v;
  zokxMatrix44::TransformPoint(view, v, point);
  // The camera looks along its -z.
  if (nearZ > -v.z || -v.z > farZ) return false;
  if (IsOrthographic(projection)) return true;
  if (v.x * planes[0][0] + v.z * planes[0][2] < 0.0f) return false;
  if (v.x * planes[1][0] + v.z * planes[1][2] < 0.0f) return false;
  if (v.y * planes[2][1] + v.z * planes[2][2] < 0.0f) return false;
  if (v.y * planes[3][1] + v.z * planes[3][2] < 0.0f) return false;
  return true;
}

bool zokxView::IsSphereVisible(const zokxPointRadius& sphere) const {
  const float r = sphere.value;
  const zokxVector3 d(sphere.point.x - eye.x, sphere.point.y - eye.y, sphere.point.z - eye.z);
  const float depth = viewDirection.x * d.x + viewDirection.y * d.y + viewDirection.z * d.z + r * sinHalfFov;
  if (cullNear - r > depth || depth > cullFar + r) return false;
  if (orthographic != 0) return true;
  if (std::fabs(side.x * d.x + side.y * d.y + side.z * d.z) > depth * tanHalfFov + r) return false;
  if (std::fabs(up.x * d.x + up.y * d.y + up.z * d.z) > depth * tanHalfFovAspect + r) return false;
  return true;
}

zokxVector3& zokxView::WorldToScreen(zokxVector3& out, const zokxVector3& point) const {
  out = zokxVector3(0.0f, 0.0f, 0.0f);
  zokxMatrix44 clip;
  zokxMatrix44::Multiply(projection, clip, view);
  float q[4];
  for (int r = 0; r < 4; ++r)
    q[r] = clip.m[r][0] * point.x + clip.m[r][1] * point.y + clip.m[r][2] * point.z + clip.m[r][3];
  const float x = (q[0] / q[3] + 1.0f) * viewportWidth / 2.0f;
  const float y = (q[1] / q[3] - 1.0f) * (-viewportHeight / 2.0f);
  const float z = (maxDepth - minDepth) * (q[2] / q[3] + 1.0f) / 2.0f + minDepth;
  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) out = zokxVector3(x, y, z);
  return out;
}

void zokxView::ApplyViewport() const {
  const zokxSystem* system = zokxSystem::Get();
  const float sx = RenderScale(system != nullptr ? system->GetRenderWidth() : 0, zokxViewLogicalWidth());
  const float sy = RenderScale(system != nullptr ? system->GetRenderHeight() : 0, zokxViewLogicalHeight());
  zorxSetViewport(sx * viewportX, sy * viewportY, sx * viewportWidth, sy * viewportHeight, minDepth, maxDepth);
  zorxSetScissor(sx * scissorX, sy * scissorY, sx * scissorWidth, sy * scissorHeight);
}

void zokxView::Apply() const {
  ApplyViewport();
  // The engine's matrices act on column vectors; the bridge takes the
  // transpose.
  float m[16];
  zorxSetViewMatrix(zokxMatrix44::Transposed(view, m));
  zorxSetProjectionMatrix(zokxMatrix44::Transposed(projection, m));
}

void zokxView::StorePrevious() {
  previousView = view;
  previousProjection = projection;
}
