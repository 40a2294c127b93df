#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_Crouch, "kxPlAct_Nut_Crouch", kxPlAct_Nut);

namespace {

constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kActGuardNut = 133;

}  // namespace

kxPlAct_Nut_Crouch::kxPlAct_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority) {
  stateManager.AddState(kxActStateNutC, this, &kxPlAct_Nut_Crouch::OnEnterNutC, &kxPlAct_Nut_Crouch::OnLeaveNutC);
  stateManager.AddStateEvent(kxActStateNutC, "Update", this, &kxPlAct_Nut_Crouch::UpdateNutC);
  stateManager.AddState(kxActStateCNut, this, &kxPlAct_Nut_Crouch::OnEnterCNut, &kxPlAct_Nut_Crouch::OnLeaveCNut);
  stateManager.AddStateEvent(kxActStateCNut, "Update", this, &kxPlAct_Nut_Crouch::UpdateCNut);
}

bool kxPlAct_Nut_Crouch::IsCrouchHeld() const {
  return IsDownHeld() || (owner != nullptr && owner->GetHealthConditionCount(kConditionHeavy) > 0);
}

bool kxPlAct_Nut_Crouch::IsCrouchStartAnm(int32_t anm) const {
  return anm == crouchAnm || anm == 44 || anm == 54 || anm == 64;
}

bool kxPlAct_Nut_Crouch::IsStandUpAnm(int32_t anm) const {
  return anm == standUpAnm || anm == 46 || anm == 56 || anm == 66;
}

void kxPlAct_Nut_Crouch::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  previousActionId = previousId;
  poseNow = 0;
  if (owner == nullptr) return;
  const int32_t current = owner->GetCurrentAnmId();
  if (!IsCrouchHeld()) {
    // The fighter stands up; a stand-up already playing goes on.
    ChangeState(kxActStateCNut);
    return;
  }
  if (IsCrouchStartAnm(current))
    ChangeState(owner->CanTurn() != 0 ? kxActStateTurn : kxActStateNut);
  else
    ChangeState(kxActStateNutC);
}

void kxPlAct_Nut_Crouch::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlAct_Nut::End(nextId, next); }

bool kxPlAct_Nut_Crouch::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_Nut_Crouch::OnEnterNut(zokxString previousState) {
  PlayAnm(crouchAnm);
  if (owner != nullptr) owner->OnCrouch();
  if (previousState == kxActStateTurn) CompleteTurn();
}

void kxPlAct_Nut_Crouch::OnEnterTurn(zokxString) {
  if (!PlayAnm(crouchTurnAnm)) RequestState(kxActStateNut);
}

void kxPlAct_Nut_Crouch::OnEnterNutC(zokxString) { PlayAnm(crouchDownAnm); }

void kxPlAct_Nut_Crouch::OnEnterCNut(zokxString) {
  if (owner != nullptr && !IsStandUpAnm(owner->GetCurrentAnmId())) PlayAnm(standUpAnm);
}

int32_t kxPlAct_Nut_Crouch::UpdateNut(int32_t) {
  if (owner == nullptr) return 1;
  const int32_t current = owner->GetCurrentAnmId();
  const int32_t loop = owner->MapAnmRow(crouchLoopAnm);
  if (!IsCrouchStartAnm(current) && current != loop) {
    PlayAnm(crouchAnm);
  } else if (IsCrouchStartAnm(current) && owner->IsAnmEnd() && owner->HasAnm(loop)) {
    PlayAnm(loop);
  }
  if (!IsCrouchHeld()) {
    RequestState(kxActStateCNut);
    return 1;
  }
  if (owner->CanTurn() != 0) {
    RequestState(kxActStateTurn);
    return 1;
  }
  StepAxisFacing(false);
  owner->UpdateFacing(0);
  owner->CallEvery20thFrame();
  // The guard direction: down-back, or what the controller wants.
  const kxCpuSequencer* cpu = GetOwnerCpu();
  const bool guardHeld =
      cpu != nullptr ? cpu->IsGuardDecided() != 0 : owner->GetInput().IsSideDirection(owner->GetFacing() != 0);
  if (guardHeld && owner->IsGuardAllowed()) manager->RequestActionNow(kActGuardNut, 0);
  return 1;
}

int32_t kxPlAct_Nut_Crouch::UpdateTurn(int32_t) {
  StepAxisFacing(true);
  if (!IsCrouchHeld())
    RequestState(kxActStateCNut);
  else if (owner != nullptr && owner->IsAnmEnd())
    RequestState(kxActStateNut);
  return 1;
}

int32_t kxPlAct_Nut_Crouch::UpdateNutC(int32_t) {
  if (owner == nullptr) return 1;
  if (!IsCrouchHeld()) {
    FaceAlongDuelAxis(0, 1);
    owner->UpdateFacing(0);
    RequestState(kxActStateCNut);
  } else if (owner->IsAnmEnd()) {
    RequestState(kxActStateNut);
  }
  return 1;
}

int32_t kxPlAct_Nut_Crouch::UpdateCNut(int32_t) {
  if (owner == nullptr) return 1;
  if (IsCrouchHeld()) {
    FaceAlongDuelAxis(0, 1);
    owner->UpdateFacing(0);
    RequestState(kxActStateNutC);
  } else if (owner->IsAnmEnd()) {
    PlayAnm(nutAnm);
    manager->RequestAction(kPlActNut, 0);
  }
  return 1;
}
