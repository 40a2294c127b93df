#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_ghha_l.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_GHHA_L, "kxPlAct_P_PPP_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_P_PPP_GHHA_L::kxPlAct_P_PPP_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_P_PPP_GHHA_L::OnEnterDemo(zokxString state) {
  if (player != nullptr) {
    player->PutAwayHorse();
    player->EndPowerUp();
  }
  kxPlAct_GHHA_Leader::OnEnterDemo(state);
}

int32_t kxPlAct_P_PPP_GHHA_L::UpdateDemo(int32_t argument) {
  if (kxPlayer* enemy = GetEnemy()) enemy->GetHeadLookState().headLookOn = 0;
  return kxPlAct_GHHA_Leader::UpdateDemo(argument);
}

void kxPlAct_P_PPP_GHHA_L::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Leader::End(nextId, next);
  if (player != nullptr) player->OnSuperAttackLeaderEnd();
}

void kxPlAct_P_PPP_GHHA_L::ReleaseOpponent() {
  if (player != nullptr) {
    if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) companion->ResetPosition(1);
    player->SummonCompanion(0);
  }
  kxPlAct_GHHA_Leader::ReleaseOpponent();
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) companion->ResetPosition(1);
}
