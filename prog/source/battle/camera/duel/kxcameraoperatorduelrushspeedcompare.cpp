#include "battle/camera/duel/kxcameraoperatorduelrushspeedcompare.h"

#include <cmath>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/camera/duel/kxduelcameramath.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"

using namespace kxduelcamera;

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDuelRushSpeedCompare, "kxCameraOperatorDuelRushSpeedCompare",
                      kxCmnCameraOperator);

kxCameraOperatorDuelRushSpeedCompare::kxCameraOperatorDuelRushSpeedCompare() { useExitTransition = 0; }

kxCameraOperatorDuelRushSpeedCompare::~kxCameraOperatorDuelRushSpeedCompare() = default;

int32_t kxCameraOperatorDuelRushSpeedCompare::QueryKind() const {
  bool (*query)() = kxCameraJudgeDuel::GetRequests().rushCamera;
  return query != nullptr && query() ? 1 : 0;
}

void kxCameraOperatorDuelRushSpeedCompare::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 0;
  if (slot != nullptr) *slot = 5;
}

void kxCameraOperatorDuelRushSpeedCompare::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) {
  const kxPlayer* p0 = kxGame::GetDuelPlayer(0);
  const kxPlayer* p1 = kxGame::GetDuelPlayer(1);
  if (p0 != nullptr && p1 != nullptr && p0->GetActionManager().GetCurrentId() == kRushAction &&
      p1->GetActionManager().GetCurrentId() == kRushAction)
    nearSide = kxPlayerGetScreenSide(p0) != 0 ? p0->GetSide() : p1->GetSide();
  SetTransitionTime(kSwitchInTime);
}

void kxCameraOperatorDuelRushSpeedCompare::OnChangeEnd() { camera.fieldOfView = kFieldOfView; }

void kxCameraOperatorDuelRushSpeedCompare::SetParams(float newAngle, float newDistance, float newHeight,
                                                     float newFollow, float newTargetHeight) {
  angle = newAngle;
  distance = newDistance;
  height = newHeight;
  follow = newFollow;
  targetHeight = newTargetHeight;
}

void kxCameraOperatorDuelRushSpeedCompare::UpdateCamera() {
  const kxPlayer* p0 = kxGame::GetDuelPlayer(0);
  const kxPlayer* p1 = kxGame::GetDuelPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return;
  const kxPlayer* nearFighter = nearSide == 0 ? p0 : p1;
  const kxPlayer* farFighter = nearFighter == p0 ? p1 : p0;

  // A rider's far point would be its horse; the horseback style is not
  // built, so the far fighter's own position stands.
  zokxVector3 farPoint;
  farFighter->GetPosition(&farPoint);
  zokxVector3 centre;
  kxGetCameraCentre(nearFighter, &centre);

  zokxVector3 v = Sub(farPoint, centre);
  v.z = 0.0f;
  v = Scale(Unit(v), distance);
  const float turn = -QuantiseRadians(angle);
  const float c = std::cos(turn), s = std::sin(turn);
  v = zokxVector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);

  const zokxVector3 shift = Scale(nearFighter->GetFacingShown(), follow);
  zokxVector3 eye = Add(centre, v);
  eye.z += height;
  zokxVector3 target = centre;
  target.z += targetHeight + 120.0f;
  eye = Add(eye, shift);
  target = Add(target, shift);

  eye = Toward(camera.eye, eye, 0.75f);
  target = Toward(camera.target, target, 0.75f);
  camera.SetLookAt(eye, target, zokxVector3(0.0f, 0.0f, 1.0f));
  camera.UpdateMatrix();
}
