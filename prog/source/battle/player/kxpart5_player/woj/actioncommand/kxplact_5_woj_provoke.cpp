#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_provoke.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Provoke, "kxPlAct_5_WOJ_Provoke", kxPlAct_Provoke_Stand);

kxPlAct_5_WOJ_Provoke::kxPlAct_5_WOJ_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Provoke_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Provoke::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Provoke::Begin(previousId, previous);
  else
    kxPlAct_Provoke_Stand::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_Provoke::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Provoke::End(nextId, next);
  else
    kxPlAct_Provoke_Stand::End(nextId, next);
}
