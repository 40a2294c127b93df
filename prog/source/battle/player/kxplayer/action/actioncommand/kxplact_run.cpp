#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Run, "kxPlAct_Run", kxPlayerActionCommand);

namespace {

constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kConditionSnails = 52;
constexpr int32_t kActGuardNut = 133;

}  // namespace

kxPlAct_Run::kxPlAct_Run(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_Run::CanStart(int32_t currentId) {
  return owner != nullptr && owner->HasAnm(72) && owner->HasAnm(73) &&
         owner->GetGroundState() != kxCharacterBase::kInAir && currentId != kPlActRun;
}

bool kxPlAct_Run::IsFrontWalkAnm(int32_t anm) const { return anm == frontAnm || anm == 72 || anm == 76 || anm == 80; }

bool kxPlAct_Run::IsBackWalkAnm(int32_t anm) const { return anm == backAnm || anm == 73 || anm == 77 || anm == 81; }

void kxPlAct_Run::UpdateWalkDirection() {
  if (owner == nullptr) return;
  bool backward = false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    backward = cpu->IsDirectionBack() != 0;
  } else {
    const int32_t d = owner->GetInput().GetDirection();
    const int32_t facing = owner->GetFacing();
    backward = (d == kInputLeft && facing != 0) || (d == kInputRight && facing == 0);
  }
  FaceAlongDuelAxis(backward ? 1 : 0, 1);
  owner->UpdateFacing(0);
  const int32_t current = owner->GetCurrentAnmId();
  if (!backward && !IsFrontWalkAnm(current)) PlayAnm(frontAnm);
  if (backward && !IsBackWalkAnm(current)) PlayAnm(backAnm);
}

float kxPlAct_Run::GetWalkSpeed() const {
  if (owner == nullptr) return 0.0f;
  if (!IsBackWalkAnm(owner->GetCurrentAnmId())) return owner->GetScaledMoveSpeed(1.0f);
  float rate = 1.0f;
  if (owner->GetHealthConditionCount(kConditionHeavy) > 0 || owner->GetHealthConditionCount(kConditionSnails) > 0)
    rate = 0.5f;
  return owner->GetParamF392Scaled(rate);
}

void kxPlAct_Run::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  UpdateWalkDirection();
  if (owner == nullptr) return;
  owner->GetMovement().forwardSpeed = GetWalkSpeed();
  owner->RestartFriction();
}

void kxPlAct_Run::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_Run::KeepWalking() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    kxCpuMoveParams move;
    if (cpu->GetMoveParams(&move) == 0) return false;
    if (move.keepTime > 0 && manager->GetFrameCounter().wholeFrames >= move.keepTime) return false;
    if (move.useNearInterval != 0 && owner->GetEnemyDistance(1) < move.nearInterval) return false;
    return true;
  }
  const int32_t d = owner->GetInput().GetDirection();
  return d == kInputLeft || d == kInputRight;
}

bool kxPlAct_Run::Ctrl() {
  if (owner == nullptr) return true;
  if (KeepWalking()) {
    UpdateWalkDirection();
    owner->GetMovement().forwardSpeed = GetWalkSpeed();
    owner->RestartFriction();
  } else {
    owner->ClearVelocity();
    manager->RequestAction(kPlActNut, 0);
  }
  if (IsBackWalkAnm(owner->GetCurrentAnmId()) && owner->IsGuardAllowed()) manager->RequestAction(kActGuardNut, 0);
  if (owner->GetGroundState() == kxCharacterBase::kInAir) manager->RequestAction(kPlActFall, 0);
  return true;
}
