#include "battle/camera/duel/kxcameraoperatorduel.h"

#include <algorithm>
#include <cmath>

#include "battle/camera/duel/kxduelcameramath.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"
#include "effects/zokxview.h"

using namespace kxduelcamera;

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDuel, "kxCameraOperatorDuel", kxCmnCameraOperator);

namespace {

const zokxVector3 kBaseOffset(0.0f, -420.0f, -10.0f);
// Pitch offset, roll, yaw offset, in degrees.
const zokxVector3 kBaseAngles(2.7f, 0.0f, 0.0f);

const kxCameraOperatorDuel::EaseEntry kEaseEntries[3] = {
    {zokxVector3(3.0f, -2.0f, 0.0f), 600.0f, 1400.0f},
    {zokxVector3(0.0f, -3.0f, 0.0f), 900.0f, 1400.0f},
    {zokxVector3(0.0f, 0.0f, 0.0f), 1.0f, 2.0f},
};

bool InSuperAttackStart(const kxPlayer* p) {
  if (p == nullptr) return false;
  const int32_t id = p->GetActionManager().GetCurrentId();
  return id >= 124 && id <= 126;
}

// How far the eye must step back along `forward` so that every corner of
// the fighter's box (its ground place, a half width each way across the
// floor, up to its height) lies inside the frame's half tangents.
float StepBackFor(const kxPlayer* p, const zokxVector3& eye, const zokxVector3& forward, const zokxVector3& right,
                  const zokxVector3& up, float tanX, float tanY) {
  zokxVector3 at;
  p->GetPosition(&at);
  const float height = p->GetBodyHeight();
  const float half = height * kxCameraOperatorDuel::kFramedHalfWidth;
  float back = 0.0f;
  for (int32_t corner = 0; corner < 8; ++corner) {
    const zokxVector3 c(at.x + ((corner & 1) != 0 ? half : -half), at.y + ((corner & 2) != 0 ? half : -half),
                        at.z + ((corner & 4) != 0 ? height : 0.0f));
    const zokxVector3 d = Sub(c, eye);
    const float depth = zokxVector3::Dot(d, forward);
    back = std::max(back, std::fabs(zokxVector3::Dot(d, right)) / tanX - depth);
    back = std::max(back, std::fabs(zokxVector3::Dot(d, up)) / tanY - depth);
  }
  return back;
}

}  // namespace

float kxCameraOperatorDuel::Ease(const EaseEntry& entry, float distance) {
  if (entry.nearDistance == entry.farDistance) return 0.0f;
  const float b = std::clamp((entry.nearDistance - distance) / (entry.nearDistance - entry.farDistance), 0.0f, 1.0f);
  const float c = b * 20.0f / 11.0f;
  if (c < 1.0f) return 0.5f * c * c;
  return -0.5f * (b * b * 400.0f / 121.0f - c - (b * 60.0f / 11.0f - 3.0f) - 1.0f);
}

const kxCameraOperatorDuel::EaseEntry& kxCameraOperatorDuel::GetEaseEntry(int32_t index) {
  return kEaseEntries[std::clamp(index, 0, 2)];
}

kxCameraOperatorDuel::kxCameraOperatorDuel() {
  BuildCurves();
  camera.fieldOfView = kFieldOfView;
}

kxCameraOperatorDuel::~kxCameraOperatorDuel() = default;

void kxCameraOperatorDuel::BuildCurves() {
  curveA_.SetEndPoints(zokxVector3(0.0f, -100.0f, 0.0f), zokxVector3(-1000.0f, 2000.0f, 0.0f));
  curveA_.AddPoint(zokxVector3(0.0f, 500.0f, 0.0f), 500.0f);
  curveA_.AddPoint(zokxVector3(-1000.0f, 1400.0f, 0.0f), 1400.0f);

  curveB_.SetEndPoints(zokxVector3(-100.0f, -420.0f, 0.0f), zokxVector3(2000.0f, -320.0f, 0.0f));
  curveB_.AddPoint(zokxVector3(300.0f, 0.0f, 0.0f), 300.0f);
  curveB_.AddPoint(zokxVector3(800.0f, -280.0f, 0.0f), 800.0f);
  curveB_.AddPoint(zokxVector3(1000.0f, -280.0f, 0.0f), 1000.0f);
  curveB_.AddPoint(zokxVector3(1400.0f, 100.0f, 0.0f), 1400.0f);

  curveC_.SetEndPoints(zokxVector3(0.0f, -100.0f, 0.0f), zokxVector3(0.0f, 2000.0f, 80.0f));
  curveC_.AddPoint(zokxVector3(0.0f, 500.0f, 0.0f), 500.0f);
  curveC_.AddPoint(zokxVector3(0.0f, 1400.0f, 80.0f), 1400.0f);
}

bool kxCameraOperatorDuel::ComputeView(bool smooth, zokxVector3* eyeOut, zokxVector3* targetOut, zokxVector3* upOut) {
  const kxPlayer* p0 = kxGame::GetDuelPlayer(0);
  const kxPlayer* p1 = kxGame::GetDuelPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return false;
  zokxVector3 f0, f1;
  kxPlayerGetCameraFocus(p0, &f0);
  kxPlayerGetCameraFocus(p1, &f1);

  zokxVector3 between = Sub(f1, f0);
  between.z = 0.0f;
  const float distance = between.Length();

  zokxVector3 offset = kBaseOffset;
  offset.x += curveA_.Evaluate(distance).x;
  offset.y += curveB_.Evaluate(distance).y;
  offset.z += curveC_.Evaluate(distance).z;

  zokxVector3 angles = kBaseAngles;
  for (const EaseEntry& e : kEaseEntries) angles = Add(angles, Scale(e.vector, Ease(e, distance)));

  zokxVector3 axis = Unit(between);
  if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelManager::Vec3 a;
    if (duel->GetDuelAxis(&a) != 0) axis = zokxVector3(a.x, a.y, a.z);
  }
  const float pitch = QuantiseDegrees(std::atan2(axis.z, std::sqrt(axis.x * axis.x + axis.y * axis.y)));
  const float yaw = QuantiseDegrees(std::atan2(axis.y, axis.x));
  zokxMatrix44 turn;
  zokxMatrix44::RotationYXZ(turn, 0.0f, ToRadians(pitch), ToRadians(yaw));
  zokxVector3 rotated;
  zokxMatrix44::TransformVector(turn, rotated, offset);

  zokxVector3 eye = Add(Scale(Add(f0, f1), 0.5f), rotated);
  if (smooth) eye = Toward(previousViewEye_, eye, kEyeSmoothing);
  zokxVector3 dir = Scale(Add(Unit(Sub(f0, eye)), Unit(Sub(f1, eye))), 0.5f);
  if (smooth) dir = Toward(previousDirection_, dir, kDirectionSmoothing);

  const float pitch2 = QuantiseDegrees(std::atan2(dir.z, std::sqrt(dir.x * dir.x + dir.y * dir.y))) + angles.x;
  const float yaw2 = QuantiseDegrees(std::atan2(dir.y, dir.x)) - 90.0f + angles.z;
  zokxMatrix33 rz, rx, rotation;
  zokxMatrix33::RotationZ(rz, ToRadians(yaw2));
  zokxMatrix33::RotationX(rx, ToRadians(pitch2));
  zokxMatrix33::Concat(rx, rotation, rz);  // rz · rx
  zokxVector3 forward;
  zokxMatrix33::TransformVector(rotation, forward, zokxVector3(0.0f, 1.0f, 0.0f));
  zokxMatrix33 roll;
  zokxMatrix33::RotationAxis(roll, forward, ToRadians(angles.y));
  zokxVector3 up;
  zokxMatrix33::TransformVector(roll, up, zokxVector3(0.0f, 0.0f, 1.0f));

  previousViewEye_ = eye;
  previousDirection_ = dir;
  previousRotation_ = rotation;
  // Close in, spread wide or in the air, a fighter's body can reach past
  // the frame's edge from the curves' eye: the shown eye then steps back
  // along the view until both bodies fit, with a little room. The smoothing
  // keeps following the curves' eye.
  zokxVector3 right, trueUp;
  zokxVector3::Cross(forward, right, up);
  right = Unit(right);
  zokxVector3::Cross(right, trueUp, forward);
  const float width = zokxViewLogicalWidth(), height = zokxViewLogicalHeight();
  const float tanX = std::tan(ToRadians(fieldOfView_ * 0.5f)) * kFramedShare;
  const float tanY = width > 0.0f ? tanX * height / width : tanX;
  // The step is taken across the floor, so that the eye keeps its height;
  // a second pass takes up what the slight tilt leaves.
  const zokxVector3 level = Unit(zokxVector3(forward.x, forward.y, 0.0f));
  const float along = zokxVector3::Dot(level, forward);
  if (right.LengthSquared() > 0.0f && tanX > 0.0f && along > 0.1f) {
    for (int32_t pass = 0; pass < 2; ++pass) {
      const float back = std::max(StepBackFor(p0, eye, forward, right, trueUp, tanX, tanY),
                                  StepBackFor(p1, eye, forward, right, trueUp, tanX, tanY));
      if (back <= 0.0f) break;
      eye = Sub(eye, Scale(level, back / along));
    }
  }
  if (eyeOut != nullptr) *eyeOut = eye;
  if (targetOut != nullptr) *targetOut = Add(eye, forward);
  if (upOut != nullptr) *upOut = up;
  return true;
}

void kxCameraOperatorDuel::ApplyView(bool smooth) {
  zokxVector3 eye, target, up;
  if (!ComputeView(smooth, &eye, &target, &up)) return;
  camera.SetLookAt(eye, target, up);
  camera.fieldOfView = fieldOfView_;
  camera.UpdateMatrix();
}

void kxCameraOperatorDuel::UpdateCamera() { ApplyView(true); }

void kxCameraOperatorDuel::OnChangeEnd() {
  BuildCurves();
  fieldOfView_ = kFieldOfView;
  camera.fieldOfView = kFieldOfView;
  zokxVector3 eye, target, up;
  ComputeView(false, &eye, &target, &up);
}

void kxCameraOperatorDuel::Reset() { OnChangeEnd(); }

void kxCameraOperatorDuel::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 1;
  if (slot != nullptr) *slot = 0;
}

void kxCameraOperatorDuel::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* previous) {
  float t = kSwitchInTime;
  if (previous != nullptr) t = previous->useExitTransition != 0 ? previous->exitTransitionRate : 0.0f;
  if (InSuperAttackStart(kxGame::GetDuelPlayer(0)) || InSuperAttackStart(kxGame::GetDuelPlayer(1))) t = 0.0f;
  SetTransitionTime(t);
}
