#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_unableattack.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_UnableAttack, "kxPlAct_P_PPP_UnableAttack", kxPlAct_UnableAttack);
kxPlAct_P_PPP_UnableAttack::kxPlAct_P_PPP_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_UnableAttack(owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP_UnableAttack::Ctrl() {
  const kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion != nullptr && player->IsRiding() == 0 && companion->IsModelVisible() == 0) kxPppSummonBack(player);
  return kxPlAct_UnableAttack::Ctrl();
}
