#include "battle/camera/duel/kxcameraoperatorduelsmashed.h"

#include "battle/camera/duel/kxduelcameramath.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"

using namespace kxduelcamera;

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDuelSmashed, "kxCameraOperatorDuelSmashed", kxCmnCameraOperator);

kxCameraOperatorDuelSmashed::kxCameraOperatorDuelSmashed() {
  useExitTransition = 1;
  exitTransitionRate = kSwitchOutTime;
}

kxCameraOperatorDuelSmashed::~kxCameraOperatorDuelSmashed() = default;

int32_t kxCameraOperatorDuelSmashed::QueryKind() const {
  const kxPlayer* p0 = kxGame::GetDuelPlayer(0);
  const kxPlayer* p1 = kxGame::GetDuelPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return 0;
  return kxPlayerIsSmashCamera(p0) != kxPlayerIsSmashCamera(p1) ? 1 : 0;
}

void kxCameraOperatorDuelSmashed::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 1;
  if (slot != nullptr) *slot = 1;
}

void kxCameraOperatorDuelSmashed::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) {
  smashingSide_ = kxPlayerIsSmashCamera(kxGame::GetDuelPlayer(0))   ? 0
                  : kxPlayerIsSmashCamera(kxGame::GetDuelPlayer(1)) ? 1
                                                                    : smashingSide_;
  SetTransitionTime(kSwitchInTime);
}

void kxCameraOperatorDuelSmashed::OnChangeEnd() {
  camera.fieldOfView = kFieldOfView;
  if (const kxPlayer* other = kxGame::GetDuelPlayer(1 - smashingSide_)) other->GetPosition(&anchor_);
}

void kxCameraOperatorDuelSmashed::UpdateCamera() {
  const kxPlayer* smashing = kxGame::GetDuelPlayer(smashingSide_);
  const kxPlayer* other = kxGame::GetDuelPlayer(1 - smashingSide_);
  if (smashing == nullptr || other == nullptr) return;

  zokxVector3 wanted;
  smashing->GetPosition(&wanted);
  wanted.z += 50.0f;

  zokxVector3 wantedEye = anchor_;
  if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelManager::Vec3 axis, side, up;
    if (duel->GetDuelBasis(&axis, &side, &up) != 0) {
      wantedEye = Add(Sub(anchor_, Scale(zokxVector3(side.x, side.y, side.z), 600.0f)),
                      Scale(zokxVector3(up.x, up.y, up.z), 100.0f));
    }
  }

  // The camera holds still while the other fighter is frozen by a hit.
  const bool frozen = other->IsInHitStop();
  const zokxVector3 factors = frozen ? zokxVector3(0.0f, 0.0f, 0.0f) : zokxVector3(0.5f, 0.5f, 0.25f);
  const float eyeRate = frozen ? 0.0f : 0.25f;

  const zokxVector3 lastTarget = camera.target;
  zokxVector3 target(lastTarget.x + (wanted.x - lastTarget.x) * factors.x,
                     lastTarget.y + (wanted.y - lastTarget.y) * factors.y,
                     lastTarget.z + (wanted.z - lastTarget.z) * factors.z);
  const zokxVector3 eye = Toward(camera.eye, wantedEye, eyeRate);
  const zokxVector3 look = Sub(target, eye);
  if (look.LengthSquared() > 0.0f) target = Add(eye, Unit(look));
  camera.SetLookAt(eye, target, zokxVector3(0.0f, 0.0f, 1.0f));
  camera.UpdateMatrix();
}
