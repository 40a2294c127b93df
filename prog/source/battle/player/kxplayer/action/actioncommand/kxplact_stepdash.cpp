#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_StepDash, "kxPlAct_StepDash", kxPlAct_Run);

namespace {

constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kConditionSnails = 52;

}  // namespace

kxPlAct_StepDash::kxPlAct_StepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {
  stateManager.AddState(kxActStateStart, this, &kxPlAct_StepDash::OnEnterStart, &kxPlAct_StepDash::OnLeaveStart);
  stateManager.AddStateEvent(kxActStateStart, "Update", this, &kxPlAct_StepDash::UpdateStart);
  stateManager.AddState(kxActStateLoop, this, &kxPlAct_StepDash::OnEnterLoop, &kxPlAct_StepDash::OnLeaveLoop);
  stateManager.AddStateEvent(kxActStateLoop, "Update", this, &kxPlAct_StepDash::UpdateLoop);
  stateManager.AddState(kxActStateEnd, this, &kxPlAct_StepDash::OnEnterEnd, &kxPlAct_StepDash::OnLeaveEnd);
  stateManager.AddStateEvent(kxActStateEnd, "Update", this, &kxPlAct_StepDash::UpdateEnd);
}

bool kxPlAct_StepDash::CanStart(int32_t) {
  if (owner == nullptr || !owner->HasAnm(stepAnm) || owner->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (GetOwnerCpu() != nullptr && owner->GetHealthConditionCount(kConditionHeavy) > 0) return false;
  return owner->GetHealthConditionCount(kConditionSnails) <= 0;
}

void kxPlAct_StepDash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  float frames = static_cast<float>(kDefaultMaxDashFrames);
  if (owner != nullptr) owner->GetConstParam().Find("keepDashMaxTimeCount", frames);
  maxDashFrames = static_cast<int32_t>(frames);
  ChangeState(kxActStateStart);
}

void kxPlAct_StepDash::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr && IsKindOf<kxPlAct_Damage>(next) != nullptr) owner->ClearVelocity();
}

// The step's own animation opens what may interrupt it (set at each state).
void kxPlAct_StepDash::PostBegin(int32_t, kxPlayerActionCommand*) {}

bool kxPlAct_StepDash::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_StepDash::HasDashAnm() const { return owner != nullptr && owner->HasAnm(dashAnm); }

void kxPlAct_StepDash::SetStartSpeed() {
  if (owner == nullptr) return;
  owner->GetMovement().forwardSpeed = owner->GetScaledMoveSpeed(2.0f);
  owner->RestartFriction();
}

void kxPlAct_StepDash::KeepStartFacing() {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(startFacing, back, 1);
}

bool kxPlAct_StepDash::KeepDashing() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    kxCpuMoveParams move;
    if (cpu->GetMoveParams(&move) == 0) return false;
    if (move.keepTime > 0 && dashFrames >= move.keepTime) return false;
    if (move.useNearInterval != 0 && owner->GetEnemyDistance(1) < move.nearInterval) return false;
    return true;
  }
  if (maxDashFrames > 0 && dashFrames >= maxDashFrames) return false;
  const int32_t d = owner->GetInput().GetDirection();
  // The lever on the dash's side: left for a front dash facing the negative
  // axis or a back dash facing the positive one, right otherwise.
  const bool left = (back == 0) == (owner->GetFacing() == 0);
  return d == (left ? kInputLeft : kInputRight);
}

void kxPlAct_StepDash::OnEnterStart(zokxString) {
  if (owner == nullptr) return;
  if (!owner->HasAnm(stepAnm)) {
    manager->RequestFallOrFallback();
    return;
  }
  ReportStep();
  startFacing = owner->GetFacing();
  KeepStartFacing();
  owner->UpdateFacing(0);
  PlayAnm(stepAnm);
  manager->ResetCommandList(stepAnm);
  SetStartSpeed();
}

int32_t kxPlAct_StepDash::UpdateStart(int32_t) {
  KeepStartFacing();
  if (owner != nullptr && owner->IsAnmEnd())
    RequestState(HasDashAnm() && KeepDashing() ? kxActStateLoop : kxActStateEnd);
  return 1;
}

void kxPlAct_StepDash::OnEnterLoop(zokxString) {
  if (!HasDashAnm()) {
    manager->RequestFallOrFallback();
    return;
  }
  ReportDash();
  PlayAnm(dashAnm);
  manager->ResetCommandList(dashAnm);
  KeepStartFacing();
  dashFrames = 0;
}

void kxPlAct_StepDash::OnLeaveLoop(zokxString) { dashFrames = 0; }

int32_t kxPlAct_StepDash::UpdateLoop(int32_t) {
  if (owner == nullptr) return 1;
  KeepStartFacing();
  owner->GetMovement().forwardSpeed = back != 0 ? owner->GetParamF400() : owner->GetParamFlag();
  owner->RestartFriction();
  if (KeepDashing())
    ++dashFrames;
  else
    RequestState(kxActStateEnd);
  return 1;
}

void kxPlAct_StepDash::OnEnterEnd(zokxString) {
  if (owner == nullptr || !owner->HasAnm(stepEndAnm)) {
    manager->RequestFallOrFallback();
    return;
  }
  PlayAnm(stepEndAnm);
  manager->ResetCommandList(stepEndAnm);
  KeepStartFacing();
}

int32_t kxPlAct_StepDash::UpdateEnd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
