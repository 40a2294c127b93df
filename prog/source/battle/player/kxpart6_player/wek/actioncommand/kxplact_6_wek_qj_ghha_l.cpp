#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_qj_ghha_l.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_QJ_GHHA_L, "kxPlAct_6_WEK_QJ_GHHA_L", kxPlAct_GHHA_L_Stand);

kxPlAct_6_WEK_QJ_GHHA_L::kxPlAct_6_WEK_QJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}

void kxPlAct_6_WEK_QJ_GHHA_L::ReleaseOpponent() {
  if (owner != nullptr)
    if (kxPlayer* enemy = owner->GetEnemy()) enemy->OnEnemyCinematicReleased();
  kxPlAct_GHHA_L_Stand::ReleaseOpponent();
}
