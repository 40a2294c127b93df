#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_cancel.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Throw_Cancel, "kxPlAct_5_WOJ_Throw_Cancel", kxPlAct_Throw_Cancel_Stand);

kxPlAct_5_WOJ_Throw_Cancel::kxPlAct_5_WOJ_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Throw_Cancel_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Throw_Cancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Throw_Cancel::Begin(previousId, previous);
  else
    kxPlAct_Throw_Cancel_Stand::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_Throw_Cancel::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Throw_Cancel::End(nextId, next);
  else
    kxPlAct_Throw_Cancel_Stand::End(nextId, next);
}
