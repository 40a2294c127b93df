#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_hhastart.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPMD_HHAStart, "kxPlAct_P_PPP_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);

kxPlAct_P_PPP_SPMD_HHAStart::kxPlAct_P_PPP_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SPMD_HHAStart(inner, owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_P_PPP_SPMD_HHAStart::BeginDirection() {
  if (begun != 0) return;
  kxPlAct_SPMD_HHAStart::BeginDirection();
  if (begun != 0 && player != nullptr) player->EndPowerUp();
}
