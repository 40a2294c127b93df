#include "kxcmncameraoperator.h"

#include <cmath>

#include "kxcmnutil.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxCmnCameraOperator, "kxCmnCameraOperator");

namespace {

uint8_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint8_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

// Uniform in [-range, range).
float RandomSpread(float range) {
  const float u = static_cast<float>(zokxRandom()) / 2147483648.0f;
  return (u * 2.0f - 1.0f) * range;
}

}  // namespace

kxCmnCamera::kxCmnCamera() { Reset(); }

kxCmnCamera::~kxCmnCamera() = default;

void kxCmnCamera::Reset() {
  fieldOfView = 45.0f;
  viewMatrix.SetIdentity();
  eye.Set(0.0f, 0.0f, 0.0f);
  target.Set(0.0f, 1.0f, 0.0f);
  up.Set(0.0f, 0.0f, 1.0f);
  side.Set(1.0f, 0.0f, 0.0f);
}

void kxCmnCamera::UpdateMatrix() {
  // Camera space: x to the right, y up, looking down -z.
  zokxVector3 back;
  zokxVector3::Sub(eye, back, target);
  if (!NormalizeIfLong(back)) back.Set(0.0f, -1.0f, 0.0f);
  zokxVector3 right;
  zokxVector3::Cross(up, right, back);
  if (!NormalizeIfLong(right)) right.Set(1.0f, 0.0f, 0.0f);
  zokxVector3 trueUp;
  zokxVector3::Cross(back, trueUp, right);
  const zokxVector3* rows[3] = {&right, &trueUp, &back};
  viewMatrix.SetIdentity();
  for (int r = 0; r < 3; ++r) {
    viewMatrix.m[r][0] = rows[r]->x;
    viewMatrix.m[r][1] = rows[r]->y;
    viewMatrix.m[r][2] = rows[r]->z;
    viewMatrix.m[r][3] = -zokxVector3::Dot(*rows[r], eye);
  }
}

void kxCmnCamera::CopyTo(kxCmnCamera& camera) const {
  camera.fieldOfView = fieldOfView;
  camera.viewMatrix = viewMatrix;
  camera.eye = eye;
  camera.target = target;
  camera.up = up;
  camera.side = side;
}

void kxCmnCamera::SetLookAt(const zokxVector3& newEye, const zokxVector3& newTarget, const zokxVector3& newUp) {
  zokxVector3 direction;
  zokxVector3::Sub(newTarget, direction, newEye);
  zokxVector3 keptEye = newEye;
  zokxVector3 keptTarget = newTarget;
  if (!NormalizeIfLong(direction)) {
    GetViewDirection(direction);
    keptEye = eye;
    keptTarget = target;
  }
  zokxVector3 newSide;
  zokxVector3::Cross(direction, newSide, newUp);
  if (!NormalizeIfLong(newSide)) newSide.Set(1.0f, 0.0f, 0.0f);
  zokxVector3 upOut;
  zokxVector3::Cross(newSide, upOut, direction);
  if (!NormalizeIfLong(upOut)) upOut.Set(0.0f, 0.0f, 1.0f);
  eye = keptEye;
  target = keptTarget;
  side = newSide;
  up = upOut;
}

kxCmnCameraOperator::kxCmnCameraOperator() = default;

kxCmnCameraOperator::~kxCmnCameraOperator() = default;

void kxCmnCameraOperator::SetParameters(const kxCmnCamera& source) {
  camera.sourceRecord = source.sourceRecord;
  camera.reserved = source.reserved;
  camera.projectionKind = source.projectionKind;
  source.CopyTo(camera);
  previousEye = camera.eye;
  previousTarget = camera.target;
  previousUp = camera.up;
  previousFov = camera.fieldOfView;
}

bool kxCmnCameraOperator::SetTransitionTime(float rate) {
  transitionRate = rate;
  transitionActive = rate <= 0.0f ? 0 : 1;
  return transitionActive != 0;
}

kxCmnShake* kxCmnCameraOperator::PlaceShake() {
  if (multiShake != 0 && mainShake.IsRunning()) {
    for (kxCmnShake& extra : extraShakes) {
      if (!extra.IsRunning()) return &extra;
    }
    return nullptr;
  }
  return &mainShake;
}

void kxCmnCameraOperator::AddShake(const zokxVector3& amplitude, uint32_t duration, float decay, int32_t keepTarget) {
  kxCmnShake* slot = PlaceShake();
  if (slot == nullptr) return;
  slot->duration = duration;
  slot->elapsed = 0;
  slot->amplitude = amplitude;
  slot->current = amplitude;
  slot->decay = decay;
  slot->keepTarget = keepTarget;
}

void kxCmnCameraOperator::TakeShake(const kxCmnShake& shake) {
  kxCmnShake* slot = PlaceShake();
  if (slot == nullptr) return;
  const int32_t keep = slot->keepTarget;
  *slot = shake;
  slot->keepTarget = keep;
}

void kxCmnCameraOperator::ResetShake() {
  mainShake = kxCmnShake{};
  for (kxCmnShake& extra : extraShakes) extra = kxCmnShake{};
}

void kxCmnCameraOperator::RunShake(kxCmnShake& shake, uint8_t frameRate) {
  if (!shake.IsRunning()) return;
  const float rx = RandomSpread(shake.current.x);
  const float ry = RandomSpread(shake.current.y);
  const float rz = RandomSpread(shake.current.z);
  zokxVector3 direction;
  camera.GetViewDirection(direction);
  zokxVector3 offset;
  zokxVector3::Scale(camera.side, offset, rx);
  offset.AddInPlace(zokxVector3(direction).ScaleInPlace(ry));
  offset.AddInPlace(zokxVector3(camera.up).ScaleInPlace(rz));
  camera.eye.AddInPlace(offset);
  if (shake.keepTarget == 0) camera.target.AddInPlace(offset);
  camera.UpdateMatrix();
  shake.current.ScaleInPlace(std::pow(shake.decay, 30.0f / static_cast<float>(frameRate)));
  shake.elapsed += 3000u / frameRate;
}

void kxCmnCameraOperator::UpdateShake() {
  if (shakeSuspended != 0) return;
  const uint8_t frameRate = FrameRate();
  RunShake(mainShake, frameRate);
  if (multiShake != 0) {
    for (kxCmnShake& extra : extraShakes) RunShake(extra, frameRate);
  }
}

void kxCmnCameraOperator::UpdateTransition() {
  if (transitionActive != 0) {
    const float r = transitionRate;
    zokxVector3 e, t, u;
    zokxVector3::Lerp(previousEye, e, camera.eye, r);
    zokxVector3::Lerp(previousTarget, t, camera.target, r);
    zokxVector3::Lerp(previousUp, u, camera.up, r);
    const float f = previousFov + (camera.fieldOfView - previousFov) * r;
    zokxVector3 de, dt, du;
    zokxVector3::Sub(e, de, camera.eye);
    zokxVector3::Sub(t, dt, camera.target);
    zokxVector3::Sub(u, du, camera.up);
    if (de.LengthSquared() <= 0.01f && dt.LengthSquared() <= 0.01f && du.LengthSquared() <= 0.01f &&
        std::fabs(f - camera.fieldOfView) <= 0.01f) {
      transitionActive = 0;
    } else {
      camera.fieldOfView = f;
      camera.SetLookAt(e, t, u);
      camera.UpdateMatrix();
      const float next = r + 0.002f;
      transitionRate = next < 0.0f ? 0.0f : (next > 1.0f ? 1.0f : next);
    }
  }
  previousEye = camera.eye;
  previousTarget = camera.target;
  previousUp = camera.up;
  previousFov = camera.fieldOfView;
}

const char* kxCmnInterpolationName(int32_t kind) {
  static const char* const kNames[] = {"DIRECT", "LINER_CONST", "LINER_UP", "LINER_DOWN", "LINER_UPDOWN", "SPLINE"};
  return kind >= 0 && kind < 6 ? kNames[kind] : nullptr;
}

float kxCmnInterpolationRate(float t, float start, float duration, int32_t kind) {
  if (t < start) return 0.0f;
  if (t >= start + duration) return 1.0f;
  float p = duration <= 0.0f ? 1.0f : (t - start) / duration;
  if (p > 1.0f) p = 1.0f;
  switch (kind) {
    case kxCmnInterpolationLinerConst: return p;
    case kxCmnInterpolationLinerUp: return 1.0f - std::sqrt(1.0f - p * p);
    case kxCmnInterpolationLinerDown: return std::sqrt(1.0f - (p - 1.0f) * (p - 1.0f));
    case kxCmnInterpolationLinerUpDown: {
      const float s = std::sqrt(3.0f);
      if (t - start < duration * 0.5f) {
        const float a = s * p;
        return 1.0f - std::sqrt(1.0f - a * a);
      }
      const float a = s * (p - 1.0f);
      return std::sqrt(1.0f - a * a);
    }
    default: return 1.0f;
  }
}
