#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_AxisMove, "kxPlAct_AxisMove", kxPlayerActionCommand);

namespace {

// The action frame on which the body leaves its side-step state.
constexpr int32_t kBodyReleaseFrame = 5;

}  // namespace

kxPlAct_AxisMove::kxPlAct_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_AxisMove::IsAirborne() const {
  return owner == nullptr || owner->GetGroundState() == kxCharacterBase::kInAir;
}

bool kxPlAct_AxisMove::CanStart(int32_t) {
  zokxVector3 axis;
  return owner != nullptr && owner->HasAnm(72) && !IsAirborne() && kxPlayer::GetDuelAxis(axis);
}

bool kxPlAct_AxisMove::ComputeMoveDirection(zokxVector3* out) const {
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis)) return false;
  // (x, y) turned +90 degrees is (-y, x).
  if (toBack != 0)
    out->Set(-axis.y, axis.x, 0.0f);
  else
    out->Set(axis.y, -axis.x, 0.0f);
  return true;
}

void kxPlAct_AxisMove::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  moveDir.Set(0.0f, 0.0f, 0.0f);
  if (owner == nullptr) return;
  owner->GetMovement().forwardSpeed = owner->GetScaledMoveSpeed(1.0f);
  owner->RestartFriction();
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis)) return;
  if (directionType == 1 || directionType == 2) {
    toBack = directionType == 1 ? 1 : 0;
  } else if (GetOwnerCpu() != nullptr) {
    // The computer steps away from the camera.
    toBack = 1;
  } else {
    toBack = owner->GetInput().IsLowDirection() ? 0 : 1;
  }
  const int32_t anm = startAnmId != 0 ? startAnmId : toBack != 0 ? backAnm : frontAnm;
  if (!PlayAnm(anm)) {
    manager->RequestFallOrFallback();
    return;
  }
  ComputeMoveDirection(&moveDir);
  owner->HoldBodyForSideStep();
  FaceAlongDuelAxis(0, 1);
  owner->SetSubDirection(moveDir);
  owner->UpdateFacing(0);
}

void kxPlAct_AxisMove::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  owner->ReleaseBodyFromSideStep();
  owner->ClearVelocity();
  FaceAlongDuelAxis(0, 1);
}

void kxPlAct_AxisMove::PostBegin(int32_t, kxPlayerActionCommand*) {
  if (owner != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_AxisMove::Ctrl() {
  if (owner == nullptr) return true;
  const kxActionFrameCount& count = manager->GetFrameCounter();
  if (count.changed != 0 && count.wholeFrames == kBodyReleaseFrame) owner->ReleaseBodyFromSideStep();
  const bool moving = moveDir.x != 0.0f || moveDir.y != 0.0f || moveDir.z != 0.0f;
  if (!owner->IsAnmEnd() && moving) {
    ComputeMoveDirection(&moveDir);
    FaceAlongDuelAxis(0, 1);
    owner->SetSubDirection(moveDir);
  } else {
    manager->RequestFallOrFallback();
  }
  if (IsAirborne()) manager->RequestAction(kPlActFall, 0);
  owner->UpdateFacing(0);
  return true;
}
