#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_counterattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CounterAttack, "kxPlAct_SPMD_CounterAttack", kxPlAct_SPMD_MessageDerived);

kxPlAct_SPMD_CounterAttack::kxPlAct_SPMD_CounterAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SPMD_MessageDerived(inner, owner, manager, name, priority) {
  messageKind = kCatchEvent;
  requestKind = kCounterRequestKind;
}
