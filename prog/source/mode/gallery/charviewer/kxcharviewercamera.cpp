#include "mode/gallery/charviewer/kxcharviewercamera.h"

#include <algorithm>
#include <cmath>

#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "zokxsystem.h"

namespace {

constexpr float kResetPanLimit = 60.0f;
constexpr float kResetFieldOfView = 45.0f;

zokxVector3 Along(const zokxVector3& offset, const zokxVector3& r, const zokxVector3& f, const zokxVector3& u) {
  return zokxVector3(offset.x * r.x + offset.y * f.x + offset.z * u.x, offset.x * r.y + offset.y * f.y + offset.z * u.y,
                     offset.x * r.z + offset.y * f.z + offset.z * u.z);
}

}  // namespace

kxCharViewerCamera::kxCharViewerCamera() = default;
kxCharViewerCamera::~kxCharViewerCamera() = default;

void kxCharViewerCamera::SetParameters(const kxCmnCamera& source) {
  kxCmnCameraOperator::SetParameters(source);
  camera.UpdateMatrix();
}

float kxCharViewerCamera::FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? static_cast<float>(rate) : 60.0f;
}

float kxCharViewerCamera::SnapToRadians(float degrees) {
  return static_cast<float>(std::lround(degrees * 182.04445f)) * 9.58738e-5f;
}

void kxCharViewerCamera::Compute() {
  const float heading = SnapToRadians(yaw - 90.0f);
  const float tilt = SnapToRadians(pitch);
  const zokxVector3 f(-std::cos(heading) * std::cos(tilt), -std::sin(heading) * std::cos(tilt), -std::sin(tilt));
  zokxVector3 r, u, cross;
  zokxVector3::Cross(f, cross, zokxVector3(0.0f, 0.0f, 1.0f));
  zokxVector3::Normalized(cross, r);
  zokxVector3::Cross(r, cross, f);
  zokxVector3::Normalized(cross, u);
  zokxVector3 e, l, eye, lookAt;
  zokxVector3::Add(eyeOffset, e, pan);
  zokxVector3::Add(lookAtOffset, l, pan);
  zokxVector3::Add(target, eye, Along(e, r, f, u));
  zokxVector3::Add(target, lookAt, Along(l, r, f, u));
  camera.fieldOfView = fieldOfView;
  camera.SetLookAt(eye, lookAt, u);
  camera.UpdateMatrix();
}

void kxCharViewerCamera::Reset(const kxCharViewerViewSettings* settings) {
  if (settings != nullptr) {
    const float* v = settings->viewValues;
    eyeOffset.Set(0.0f, v[1], v[0]);
    lookAtOffset.Set(0.0f, v[3], v[2]);
    target.Set(0.0f, v[5], v[4]);
    minPitch = v[6];
    yaw = v[7];
    minFieldOfView = settings->viewMin;
    maxFieldOfView = settings->viewMax;
  } else {
    eyeOffset.Zero();
    lookAtOffset.Zero();
    target.Zero();
    minPitch = 0.0f;
    yaw = 0.0f;
    minFieldOfView = 20.0f;
    maxFieldOfView = 60.0f;
  }
  fieldOfView = kResetFieldOfView;
  pitch = 0.0f;
  panLimit = kResetPanLimit;
  pan.Zero();
}

void kxCharViewerCamera::ClampPan() {
  pan.x = std::clamp(pan.x, -panLimit, panLimit);
  pan.z = std::clamp(pan.z, -panLimit, panLimit);
}

void kxCharViewerCamera::Clamp() {
  fieldOfView = std::clamp(fieldOfView, minFieldOfView, std::max(minFieldOfView, maxFieldOfView));
  ClampPan();
}

void kxCharViewerCamera::ClampPitch() {
  if (pitch < minPitch) pitch = minPitch;
  if (pitch > kPitchMax) pitch = kPitchMax;
}

void kxCharViewerCamera::ZoomIn() {
  fieldOfView -= 30.0f / FrameRate();
  Clamp();
}
void kxCharViewerCamera::ZoomOut() {
  fieldOfView += 30.0f / FrameRate();
  Clamp();
}

void kxCharViewerCamera::TiltBy(float x) {
  const float step = 30.0f / FrameRate() * std::fabs(x);
  pitch += x > 0.0f ? step : -step;
  ClampPitch();
}
void kxCharViewerCamera::TiltDown() {
  pitch -= 2.0f * 30.0f / FrameRate();
  ClampPitch();
}
void kxCharViewerCamera::TiltUp() {
  pitch += 2.0f * 30.0f / FrameRate();
  ClampPitch();
}

void kxCharViewerCamera::TurnBy(float x) {
  const float step = 30.0f / FrameRate() * std::fabs(x);
  yaw += x > 0.0f ? step : -step;
}
void kxCharViewerCamera::TurnLeft() { yaw -= 90.0f / FrameRate(); }
void kxCharViewerCamera::TurnRight() { yaw += 90.0f / FrameRate(); }

void kxCharViewerCamera::PanStep(float amount, int32_t axis, float sign) {
  const float fovShare = maxFieldOfView != 0.0f ? std::fabs(fieldOfView / maxFieldOfView) : 1.0f;
  panFactor = std::min(std::fabs(eyeOffset.y / 530.0f), 1.0f) * fovShare;
  (axis == 0 ? pan.x : pan.z) += sign * panFactor * amount;
  ClampPan();
}

void kxCharViewerCamera::PanLeft() { PanStep(120.0f / FrameRate(), 0, -1.0f); }
void kxCharViewerCamera::PanRight() { PanStep(120.0f / FrameRate(), 0, 1.0f); }
void kxCharViewerCamera::PanDown() { PanStep(120.0f / FrameRate(), 2, -1.0f); }
void kxCharViewerCamera::PanUp() { PanStep(120.0f / FrameRate(), 2, 1.0f); }
void kxCharViewerCamera::PanHorizontal(float x) {
  PanStep(30.0f / FrameRate() * std::fabs(x), 0, x > 0.0f ? 1.0f : -1.0f);
}
void kxCharViewerCamera::PanVertical(float x) {
  PanStep(30.0f / FrameRate() * std::fabs(x), 2, x > 0.0f ? 1.0f : -1.0f);
}
