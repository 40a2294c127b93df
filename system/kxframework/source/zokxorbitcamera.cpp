#include "zokxorbitcamera.h"

#include <cmath>

#include "math/zokxmathutil.h"

namespace {
// angle·65536 / 2π rounded half away from zero by truncating angle units
// offset by ±0.5, all in single precision.
int32_t ToAngleUnits(float angle) {
  const float units = angle * 65536.0f / 6.2831855f + (angle < 0.0f ? -0.5f : 0.5f);
  return zokxTruncToInt(units);
}
}  // namespace

zokxOrbitCamera::zokxOrbitCamera() {
  eye.Set(0.0f, 0.0f, 0.0f);
  target.Set(0.0f, 100.0f, 0.0f);
}

zokxOrbitCamera::~zokxOrbitCamera() = default;

void zokxOrbitCamera::SetPositionAndTarget(const zokxVector3& eyePosition, const zokxVector3& targetPosition) {
  eye = eyePosition;
  target = targetPosition;
  zokxVector3 d;
  zokxVector3::Sub(target, d, eye);
  distance = d.Length();
  yaw = -ToAngleUnits(atan2f(d.x, d.y));
  const float h = sqrtf(d.x * d.x + d.y * d.y);
  pitch = ToAngleUnits(atan2f(d.z, h));
}

void zokxOrbitCamera::SetPositionAndTarget(const zokxVector3& eyePosition, const zokxVector3& targetPosition,
                                           uint8_t fixedFlag) {
  fixed = fixedFlag;
  SetPositionAndTarget(eyePosition, targetPosition);
}
