#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM01, "kxPlAct_3_JUQ_SPM01", kxPlAct_SPM_simpleSLE);

kxPlAct_3_JUQ_SPM01::kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority) {}

void kxPlAct_3_JUQ_SPM01::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_simpleSLE::End(nextId, next);
  if (auto* juq = IsKindOf<kxPlayer_3_JUQ>(owner)) juq->powerUp = 0;
}
