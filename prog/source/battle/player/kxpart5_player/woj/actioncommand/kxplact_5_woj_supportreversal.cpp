#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportreversal.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SupportReversal, "kxPlAct_5_WOJ_SupportReversal", kxPlAct_SupportReversal);

kxPlAct_5_WOJ_SupportReversal::kxPlAct_5_WOJ_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SupportReversal(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

void kxPlAct_5_WOJ_SupportReversal::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj != nullptr) woj->SwitchToStandKeepMember(0);
  kxPlAct_SupportReversal::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_SupportReversal::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SupportReversal::End(nextId, next);
  if (woj != nullptr) woj->StandOffAtOnce(1);
}
