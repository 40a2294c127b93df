#include "render/zokxview.h"

#include <cmath>

#include "render/zokxcamera.h"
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

// The engine's matrices act on column vectors; the bridge takes the
// transpose.
void ToBridge(const zokxMatrix44& m, float* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = m.m[r][c];
}

}  // namespace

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
  orthographic = camera.projectionKind & 1;
}

void zokxView::SetFov(const zokxMatrix44& viewMatrix, float newFov) {
  fov = newFov;
  SetPerspective();
  BuildMatrices(viewMatrix);
}

void zokxView::BuildMatrices(const zokxMatrix44& viewMatrix) {
  view = viewMatrix;
  inverseView = view;
  inverseView.InvertInPlace();
  cameraRotation = inverseView;
  cameraRotation.SetTranslation(0.0f, 0.0f, 0.0f);
  t_currentView = this;
}

void zokxView::ApplyViewport() const {
  const float sx = static_cast<float>(zokxSystem::Get() != nullptr && zokxSystem::Get()->GetRenderWidth() != 0
                                          ? zokxSystem::Get()->GetRenderWidth()
                                          : zokxViewLogicalWidth()) /
                   zokxViewLogicalWidth();
  const float sy = static_cast<float>(zokxSystem::Get() != nullptr && zokxSystem::Get()->GetRenderHeight() != 0
                                          ? zokxSystem::Get()->GetRenderHeight()
                                          : zokxViewLogicalHeight()) /
                   zokxViewLogicalHeight();
  zorxSetViewport(sx * viewportX, sy * viewportY, sx * viewportWidth, sy * viewportHeight, minDepth, maxDepth);
  zorxSetScissor(sx * scissorX, sy * scissorY, sx * scissorWidth, sy * scissorHeight);
}

void zokxView::Apply() const {
  ApplyViewport();
  float m[16];
  ToBridge(view, m);
  zorxSetViewMatrix(m);
  ToBridge(projection, m);
  zorxSetProjectionMatrix(m);
}

void zokxView::StorePrevious() {
  previousView = view;
  previousProjection = projection;
}
