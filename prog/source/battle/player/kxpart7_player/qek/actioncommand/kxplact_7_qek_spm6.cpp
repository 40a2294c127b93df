#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm6.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM6, "kxPlAct_7_QEK_SPM6", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM6::kxPlAct_7_QEK_SPM6(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {
  stateManager.AddState(kStateStr, this, nullptr, nullptr);
  stateManager.AddStateEvent(kStateStr, "Update", this, &kxPlAct_7_QEK_SPM6::UpdateStr);
  stateManager.AddState(kStateAtk, this, &kxPlAct_7_QEK_SPM6::OnEnterAtk, nullptr);
  stateManager.AddStateEvent(kStateAtk, "Update", this, &kxPlAct_7_QEK_SPM6::UpdateAtk);
  stateManager.AddState(kStateEnd, this, &kxPlAct_7_QEK_SPM6::OnEnterEnd, nullptr);
  stateManager.AddStateEvent(kStateEnd, "Update", this, &kxPlAct_7_QEK_SPM6::UpdateEnd);
}

bool kxPlAct_7_QEK_SPM6::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->IsRiding() == 0 || qek->GetReadyBallCount() < 2) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM6::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (qek != nullptr) {
    qek->SetBallsInUse(2);
    qek->ballDrawEnabled = 1;
  }
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
  ballsFreed = 0;
  if (owner != nullptr) facing = owner->GetFacing() > 0 ? 1 : 0;
  RequestState(kStateStr);
}

void kxPlAct_7_QEK_SPM6::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qek != nullptr) {
    qek->ClearBallsInUse();
    qek->ballDrawEnabled = 0;
  }
  kxPlAct_SpecialMove_Horseback::End(nextId, next);
}

bool kxPlAct_7_QEK_SPM6::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

bool kxPlAct_7_QEK_SPM6::Ctrl() {
  CtrlStateManager();
  return true;
}

int32_t kxPlAct_7_QEK_SPM6::UpdateStr(int32_t argument) {
  (void)argument;
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kStateAtk);
  return 0;
}

void kxPlAct_7_QEK_SPM6::OnEnterAtk(zokxString state) {
  (void)state;
  PlayAnm(loopAnmId, -1, GetButtonStrength());
}

int32_t kxPlAct_7_QEK_SPM6::UpdateAtk(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetDirectionOnDuelAxis(facing, 0, 1);
  if (owner->IsAnmEnd()) RequestState(kStateEnd);
  return 0;
}

void kxPlAct_7_QEK_SPM6::OnEnterEnd(zokxString state) {
  (void)state;
  ballsFreed = 0;
  PlayAnm(endAnmId, -1, GetButtonStrength());
}

int32_t kxPlAct_7_QEK_SPM6::UpdateEnd(int32_t argument) {
  (void)argument;
  if (owner == nullptr || manager == nullptr || qek == nullptr) return 0;
  owner->SetDirectionOnDuelAxis(facing, 0, 1);
  if (ballsFreed == 0 && !(qek->IsRightHandBallShown() != 0 && qek->IsLeftHandBallShown() != 0)) {
    qek->ClearBallsInUse();
    qek->UpdatePartVisibility();
    ballsFreed = 1;
  }
  if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 0;
}

bool kxPlAct_7_QEK_SPM6::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Horseback::ReadParameters(element);
  int32_t start = 0;
  if (kxSpmData::ReadAnimationId(element, "startAnmID", &start)) SetStartAnimationId(start);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnmId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnmId);
  return read;
}
