#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_dmg_blown_spin.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Dmg_Blown_Spin, "kxPlAct_5_WOJ_Dmg_Blown_Spin", kxPlAct_Dmg_Blown_Spin_Stand);

kxPlAct_5_WOJ_Dmg_Blown_Spin::kxPlAct_5_WOJ_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Blown_Spin_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Dmg_Blown_Spin::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Dmg_Blown_Spin::End(nextId, next);
  else
    kxPlAct_Dmg_Blown_Spin_Stand::End(nextId, next);
}
