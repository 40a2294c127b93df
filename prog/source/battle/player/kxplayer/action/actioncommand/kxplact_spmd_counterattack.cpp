#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_counterattack.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CounterAttack, "kxPlAct_SPMD_CounterAttack", kxPlAct_SPMD_MessageDerived);

kxPlAct_SPMD_CounterAttack::kxPlAct_SPMD_CounterAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SPMD_MessageDerived(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_CounterAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  derived = 0;
  derivedActID = 0;
  kxPlAct_SPMD_MessageDerived::Begin(previousId, previous);
}

int32_t kxPlAct_SPMD_CounterAttack::MatchCounter(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return counterActID;
}

bool kxPlAct_SPMD_CounterAttack::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != messageKind) return kxPlAct_SPMD_MessageDerived::OnMotionEvent(kind, parameter);
  const int32_t id = MatchCounter(kind, parameter);
  if (id == 0) return kxPlAct_SPMD_MessageDerived::OnMotionEvent(kind, parameter);
  derivedActID = id;
  derived = 1;
  RequestFollowUp(manager, id, requestKind);
  return true;
}
