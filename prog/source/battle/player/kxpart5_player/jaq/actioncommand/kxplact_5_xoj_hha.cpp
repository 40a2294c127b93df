#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_hha.h"

#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_XOJ_HHA, "kxPlAct_5_XOJ_HHA", kxPlAct_SPM_HittingVariableLoop);

namespace {

kxPlayer_StandStyle* FighterOf(const kxStand_5_XOJ* stand) {
  return stand != nullptr ? IsKindOf<kxPlayer_StandStyle>(stand->GetOwner()) : nullptr;
}

}  // namespace

kxPlAct_5_XOJ_HHA::kxPlAct_5_XOJ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority), stand(IsKindOf<kxStand_5_XOJ>(owner)) {
  using Self = kxPlAct_5_XOJ_HHA;
  stateManager.AddState(kStateDivert, this, &Self::OnEnterDv, &Self::OnLeaveDv);
  stateManager.AddStateEvent(kStateDivert, "Update", this, &Self::UpdateDv);
}

void kxPlAct_5_XOJ_HHA::OnEnterDv(zokxString) {
  const uint32_t strength = GetButtonStrength();
  if (owner != nullptr) owner->SetAnm(kAnmDivert, 1.0f, -1, 0, 0, strength, 0);
  if (kxPlayer_StandStyle* fighter = FighterOf(stand)) fighter->SetOwnerAnm(kAnmDivert, 1.0f, -1, 0, 0, strength, 0);
}

int32_t kxPlAct_5_XOJ_HHA::UpdateDv(int32_t argument) { return kxPlAct_SPM_HittingVariableLoop::UpdateEd(argument); }

void kxPlAct_5_XOJ_HHA::OnEnterEd(zokxString state) {
  divert = loopCount >= kDivertLoops ? 1 : 0;
  kxPlAct_SPM_HittingVariableLoop::OnEnterEd(state);
  if (divert != 0 && owner != nullptr) owner->SetEventCondition(GetButtonStrength() | kEndCondition);
}

int32_t kxPlAct_5_XOJ_HHA::UpdateEd(int32_t argument) {
  if (divert != 0 && owner != nullptr && owner->GetActionManager().HasCancelFlag(kDivertWindow))
    RequestState(kStateDivert);
  return kxPlAct_SPM_HittingVariableLoop::UpdateEd(argument);
}

bool kxPlAct_5_XOJ_HHA::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 0 && GetCurrentStateName() == kStateDivert) {
    const uint32_t word = GetButtonStrength() | kDivertHitCondition;
    if (owner != nullptr) owner->SetEventCondition(word);
    if (kxPlayer_StandStyle* fighter = FighterOf(stand)) fighter->SetEventCondition(word);
  }
  return kxPlAct_SPM_HittingVariableLoop::OnMotionEvent(kind, parameter);
}
