#include "model/zokxcamera.h"

zokxCamera::zokxCamera() { SetDefaults(0, 45.0f); }

zokxCamera::~zokxCamera() = default;

int zokxCamera::Query() const { return 0; }

void zokxCamera::SetDefaults(int32_t kind, float fov) {
  viewMatrix.SetIdentity();
  projectionKind = kind;
  fieldOfView = fov;
  eye.Zero();
  target.Zero();
  up.Set(0.0f, 0.0f, 1.0f);
  side.Set(1.0f, 0.0f, 0.0f);
}

zokxVector3& zokxCamera::GetViewVector(zokxVector3& out) const { return zokxVector3::Sub(target, out, eye); }

zokxVector3& zokxCamera::GetViewDirection(zokxVector3& out) const {
  GetViewVector(out);
  out.Normalize();
  return out;
}
