#include "demo/camera/kxdemocamera.h"

#include "animation/zokxanm.h"
#include "cmn/kxgameutil.h"
#include "kxrandom.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

KX_IMPLEMENT_TYPEINFO(kxDemoCamera, "kxDemoCamera", kxCmnCameraOperator);
KX_IMPLEMENT_TYPEINFO(kxDemoCameraAnm, "kxDemoCameraAnm", kxCameraOperatorAnm);

namespace {

constexpr float kDemoLookPitch = 0.14726216f;  // a full deflection: 8.4375 degrees about the side axis
constexpr float kDemoLookYaw = 0.2617994f;     // and 15 degrees about the up axis
constexpr float kDemoAxisEpsilon = 1e-6f;

// Normalised unless its squared length is at most 1e-6 (then as it is).
void DemoNormalizeIfLong(zokxVector3& v) {
  if (v.LengthSquared() > kDemoAxisEpsilon) v.Normalize();
}

zokxVector3 DemoAdd(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 DemoScaled(const zokxVector3& v, float s) { return zokxVector3(v.x * s, v.y * s, v.z * s); }

}  // namespace

// ---- vibration ----

const kxStateTableTask::State kxDemoCameraVibration::kStates[kRowCount] = {
    {"INIT", &kxDemoCameraVibration::EnterInit, nullptr, nullptr, nullptr},
    {"VIBRATION", &kxDemoCameraVibration::EnterVibration, &kxDemoCameraVibration::UpdateVibration, nullptr, nullptr},
};

kxDemoCameraVibration::kxDemoCameraVibration() : kxStateTableTask(kStates, kRowCount) {}

void kxDemoCameraVibration::Clear() {
  offset = from = to = amplitude = zokxVector3(0.0f, 0.0f, 0.0f);
  period = 0;
  counter = 0;
  duration = -1;
  decay = 1.0f;
}

void kxDemoCameraVibration::Reset() {
  RequestState(kInit);
  Clear();
}

void kxDemoCameraVibration::EnterInit(kxStateTableTask* self) { static_cast<kxDemoCameraVibration*>(self)->Clear(); }

void kxDemoCameraVibration::EnterVibration(kxStateTableTask* self) {
  auto* v = static_cast<kxDemoCameraVibration*>(self);
  v->amplitude = DemoScaled(v->amplitude, v->decay);
  // The draws go z, y, x.
  const float z = kxRandomSigned(v->amplitude.z);
  const float y = kxRandomSigned(v->amplitude.y);
  const float x = kxRandomSigned(v->amplitude.x);
  v->to = zokxVector3(x, y, z);
  v->from = v->offset;
}

void kxDemoCameraVibration::UpdateVibration(kxStateTableTask* self) {
  auto* v = static_cast<kxDemoCameraVibration*>(self);
  const int32_t n = v->GetFramesInState();
  if (v->period > 0) {
    const float t = static_cast<float>(n) / static_cast<float>(v->period);
    v->offset = zokxVector3(v->from.x + (v->to.x - v->from.x) * t, v->from.y + (v->to.y - v->from.y) * t,
                            v->from.z + (v->to.z - v->from.z) * t);
  } else {
    v->offset = v->to;
  }
  if (n >= v->period) v->RequestState(kVibration);
  if (v->duration != -1) {
    // The end overrides the next swing asked for above.
    if (v->counter >= v->duration) v->RequestState(kInit);
    ++v->counter;
  }
}

// ---- demo camera ----

kxDemoCamera::kxDemoCamera() { kxDemoCamera::Reset(); }

kxDemoCamera::~kxDemoCamera() = default;

void kxDemoCamera::Reset() {
  eye = target = zokxVector3(0.0f, 0.0f, 0.0f);
  fovy = 45.0f;
  roll = 0.0f;
  lookMode = 0;
  enabled = 1;
  vibration.Reset();
  lookInput.Reset();
}

void kxDemoCamera::UpdateCamera() {
  lookInput.Update();
  vibration.RunStates();
  zokxVector3 f(target.x - eye.x, target.y - eye.y, target.z - eye.z);
  const zokxVector3 worldUp(0.0f, 0.0f, 1.0f);
  zokxVector3 side;
  zokxVector3::Cross(f, side, worldUp);
  DemoNormalizeIfLong(side);
  zokxVector3 up;
  zokxVector3::Cross(side, up, f);
  DemoNormalizeIfLong(up);
  zokxVector3 axis;
  zokxVector3::Normalized(f, axis);
  zokxMatrix44 rollTurn;
  zokxMatrix44::RotationAxis(rollTurn, axis, roll * kDegreesToRadians);
  zokxVector3 rolled;
  zokxMatrix44::TransformVector(rollTurn, rolled, up);
  rolled.Normalize();
  up = rolled;
  if (lookMode == 1) {
    zokxMatrix44 pitch, yaw, turn;
    zokxMatrix44::RotationAxis(pitch, side, lookInput.x * kDemoLookPitch);
    zokxMatrix44::RotationAxis(yaw, up, lookInput.y * kDemoLookYaw);
    zokxMatrix44::Multiply(pitch, turn, yaw);
    zokxVector3 turned;
    zokxMatrix44::TransformVector(turn, turned, f);
    f = turned;
  }
  const zokxVector3& o = vibration.offset;
  const zokxVector3 shownEye =
      DemoAdd(DemoAdd(DemoAdd(eye, DemoScaled(side, o.x)), DemoScaled(f, o.y)), DemoScaled(up, o.z));
  const zokxVector3 shownTarget = DemoAdd(eye, f);
  camera.fieldOfView = fovy;
  camera.SetLookAt(shownEye, shownTarget, up);
  camera.UpdateMatrix();
}

void kxDemoCamera::UpdateShake() {
  if (enabled != 0) kxCmnCameraOperator::UpdateShake();
}

void kxDemoCamera::StartVibration(const zokxVector3& newAmplitude, int32_t newPeriod, float newDecay,
                                  int32_t newDuration) {
  vibration.amplitude = newAmplitude;
  vibration.period = newPeriod;
  vibration.decay = newDecay;
  vibration.duration = newDuration;
  vibration.RequestState(kxDemoCameraVibration::kVibration);
}

void kxDemoCamera::StopVibration() { vibration.RequestState(kxDemoCameraVibration::kInit); }

kxDemoCamera* kxDemoCamera::Get() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  return table != nullptr ? IsKindOf<kxDemoCamera>(table->Get(kSlot)) : nullptr;
}

// ---- animation camera ----

kxDemoCameraAnm::kxDemoCameraAnm() = default;

kxDemoCameraAnm::~kxDemoCameraAnm() = default;

void kxDemoCameraAnm::ApplyAnm() {
  zokxAnm* anm = GetAnm();
  if (anm == nullptr || anm->camera == nullptr) return;
  // The current frame is evaluated again.
  if (advance != 0) anm->Apply();
  Update();
  const zokxCamera& source = *anm->camera;
  zokxMatrix44 world;
  zokxMatrix44::Invert(source.viewMatrix, world);
  zokxVector3 shownEye = world.GetTranslation();
  if ((overrideFlags & kFixHeight) != 0) shownEye.z = fixedHeight;
  const zokxVector3 back = world.GetAxisZ();
  const zokxVector3 position = world.GetTranslation();
  zokxVector3 shownTarget(position.x - back.x, position.y - back.y, position.z - back.z);
  if ((overrideFlags & kFixTarget) != 0) shownTarget = fixedTarget;
  camera.fieldOfView = source.fieldOfView;
  camera.SetLookAt(shownEye, shownTarget, world.GetAxisY());
  if ((flags & kMirror) == 0 && overrideFlags == 0)
    camera.viewMatrix = source.viewMatrix;
  else
    camera.UpdateMatrix();
}

kxCmnCameraOperator* kxDemoMakeCamera() { return ZOKX_NEW kxDemoCamera(); }
kxCmnCameraOperator* kxDemoMakeCameraAnm() { return ZOKX_NEW kxDemoCameraAnm(); }
