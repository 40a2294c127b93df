#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_SLE, "kxPlAct_SPM_SLE", kxPlAct_SpecialMove);

kxPlAct_SPM_SLE::kxPlAct_SPM_SLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  stateManager.AddState(kStateStart, this, &kxPlAct_SPM_SLE::OnEnterSt, &kxPlAct_SPM_SLE::OnLeaveSt);
  stateManager.AddStateEvent(kStateStart, "Update", this, &kxPlAct_SPM_SLE::UpdateSt);
  stateManager.AddState(kStateLoop, this, &kxPlAct_SPM_SLE::OnEnterLp, &kxPlAct_SPM_SLE::OnLeaveLp);
  stateManager.AddStateEvent(kStateLoop, "Update", this, &kxPlAct_SPM_SLE::UpdateLp);
  stateManager.AddState(kStateEnd, this, &kxPlAct_SPM_SLE::OnEnterEd, &kxPlAct_SPM_SLE::OnLeaveEd);
  stateManager.AddStateEvent(kStateEnd, "Update", this, &kxPlAct_SPM_SLE::UpdateEd);
}

void kxPlAct_SPM_SLE::SetAnimations(int32_t start, int32_t loop, int32_t end) {
  SetStartAnimationId(start);
  SetLoopAnimation(loop);
  SetEndAnimation(end);
}

void kxPlAct_SPM_SLE::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  RequestState(kStateStart);
}

void kxPlAct_SPM_SLE::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  ChangeState(kxActStateDefault);
}

bool kxPlAct_SPM_SLE::Ctrl() {
  kxPlAct_SpecialMove::Ctrl();
  CtrlStateManager();
  return true;
}

void kxPlAct_SPM_SLE::StartPhase(int32_t animationId) {
  PlayAnm(animationId, -1, GetButtonStrength() | GetAttackFlags());
  if (manager != nullptr) manager->ResetCommandList(animationId);
}

void kxPlAct_SPM_SLE::RequestNeutral() {
  if (manager != nullptr) manager->RequestFallOrFallback();
}

void kxPlAct_SPM_SLE::OnEnterSt(zokxString) { StartPhase(GetStartAnimationId()); }
void kxPlAct_SPM_SLE::OnEnterLp(zokxString) { StartPhase(loopAnimationId); }
void kxPlAct_SPM_SLE::OnEnterEd(zokxString) { StartPhase(endAnimationId); }

int32_t kxPlAct_SPM_SLE::UpdateSt(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  if (loopAnimationId != 0)
    RequestState(kStateLoop);
  else
    RequestNeutral();
  return 0;
}

int32_t kxPlAct_SPM_SLE::UpdateLp(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  if (endAnimationId != 0)
    RequestState(kStateEnd);
  else
    RequestNeutral();
  return 0;
}

int32_t kxPlAct_SPM_SLE::UpdateEd(int32_t) {
  if (IsAirMove()) RequestNeutral();
  return 0;
}

bool kxPlAct_SPM_SLE::IsAirMove() {
  // While a phase with its own animation runs, only the end animation's end
  // ends the move.
  const zokxString& state = GetCurrentStateName();
  const bool phased = (state == kStateStart && GetStartAnimationId() != 0) ||
                      (state == kStateLoop && loopAnimationId != 0) || (state == kStateEnd && endAnimationId != 0);
  if (phased && (owner == nullptr || owner->GetCurrentAnmId() != endAnimationId)) return false;
  return kxPlAct_SpecialMove::IsAirMove();
}

bool kxPlAct_SPM_SLE::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SpecialMove::ReadParameters(element)) return false;
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnimationId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  return true;
}
