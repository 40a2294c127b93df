#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPMD_Power, "kxPlAct_3_JUQ_SPMD_Power", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_JUQ_SPMD_Power::kxPlAct_3_JUQ_SPMD_Power(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_3_JUQ_SPMD_Power::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (auto* juq = IsKindOf<kxPlayer_3_JUQ>(owner)) juq->powerUp = 0;
}

bool kxPlAct_3_JUQ_SPMD_Power::ReadParameters(const cmnXmlElement* element) {
  (void)element;
  return true;
}
