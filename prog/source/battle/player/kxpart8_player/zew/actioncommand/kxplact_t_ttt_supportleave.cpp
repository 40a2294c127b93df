#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_supportleave.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_SupportLeave, "kxPlAct_T_TTT_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_T_TTT_SupportLeave::kxPlAct_T_TTT_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {
  using L = kxPlAct_T_TTT_SupportLeave;
  stateManager.AddState(kLeaveState, this, &L::OnEnterLeave, &L::OnLeaveLeave);
  stateManager.AddStateEvent(kLeaveState, "Update", this, &L::UpdateLeave);
}

void kxPlAct_T_TTT_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The common begin of every action, then its own state at once (not the
  // jump's crouch).
  kxPlayerActionCommand::Begin(previousId, previous);
  ChangeState(kLeaveState);
}

void kxPlAct_T_TTT_SupportLeave::OnEnterLeave(zokxString) {
  if (owner != nullptr) PlayAnm(kLeaveAnm);
}

int32_t kxPlAct_T_TTT_SupportLeave::UpdateLeave(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  manager->RequestFallAndApply();
  owner->Disappear();
  ChangeState(kxActStateDefault);
  return 1;
}
