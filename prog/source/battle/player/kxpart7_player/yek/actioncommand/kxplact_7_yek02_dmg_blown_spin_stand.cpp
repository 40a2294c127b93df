#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_blown_spin_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand, "kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand",
                      kxPlAct_Dmg_Blown_Spin);
kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand::kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand(kxPlayer* owner,
                                                                           kxPlayerActionManager* manager,
                                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Blown_Spin(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (player != nullptr && player->KeepsCompanionOut() && player->IsCompanionAppearRequestEnabled() == 0)
    player->CompanionDismissAndEnable(1);
  kxPlAct_Dmg_Blown_Spin::End(nextId, next);
}
