#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spm7.h"

#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_KOQ_SPM7, "kxPlAct_1_KOQ_SPM7", kxPlAct_SPM_SLE);

kxPlAct_1_KOQ_SPM7::kxPlAct_1_KOQ_SPM7(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority), koq(IsKindOf<kxPlayer_1_KOQ>(owner)) {}

void kxPlAct_1_KOQ_SPM7::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_SLE::Begin(previousId, previous);
  if (koq != nullptr) koq->projectileMoveRunning = 1;
}

void kxPlAct_1_KOQ_SPM7::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (koq != nullptr) koq->projectileMoveRunning = 0;
  kxPlAct_SPM_SLE::End(nextId, next);
}
