#include "battle/player/stand/kxplact_spmd_counterattack_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CounterAttack_Stand, "kxPlAct_SPMD_CounterAttack_Stand", kxPlAct_SPMD_CounterAttack);

kxPlAct_SPMD_CounterAttack_Stand::kxPlAct_SPMD_CounterAttack_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SPMD_CounterAttack(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_CounterAttack_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != messageKind) return kxPlAct_SPMD_MessageDerived::OnMotionEvent(kind, parameter);
  const int32_t id = MatchCounter(kind, parameter);
  if (id == 0) return kxPlAct_SPMD_MessageDerived::OnMotionEvent(kind, parameter);
  if (stand != nullptr) {
    stand->motionFollow = 1;
    stand->actionOn = 1;
  }
  derivedActID = id;
  derived = 1;
  // Without an owner the counter requests nothing.
  RequestFollowUp(kxStandDecorator::OwnerManager(stand), id, kOwnerRequestKind);
  return true;
}
