#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvaduncommandderive.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive, "kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive",
                      kxPlAct_SPMD_CommandDerived);

kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive::kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive(kxPlAct_SpecialMove* inner,
                                                                                   kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SPMD_CommandDerived(inner, owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

bool kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive::Ctrl() {
  const bool result = kxPlAct_SPMD_CommandDerived::Ctrl();
  if (woj != nullptr && lastDerived.actionId != 0) {
    const kxPlayerActionManager& actions = woj->GetActionManager();
    const int32_t pending = actions.IsPendingValid() != 0 ? actions.GetPending().id : 0;
    if (pending == lastDerived.actionId) woj->telvaDunDerivePending = 1;
  }
  return result;
}

void kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj != nullptr && nextId != lastDerived.actionId) woj->telvaDunDerivePending = 0;
  kxPlAct_SPMD_CommandDerived::End(nextId, next);
}
