#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_ghha_l.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_GHHA_L, "kxPlAct_D_DDD_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_D_DDD_GHHA_L::kxPlAct_D_DDD_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

void kxPlAct_D_DDD_GHHA_L::OnEnterDemo(zokxString state) {
  kxPlAct_GHHA_Leader::OnEnterDemo(state);
  if (fighter != nullptr && fighter->GetModelFlip() != 0) fighter->SetModelsMirrored();
}

void kxPlAct_D_DDD_GHHA_L::ReleaseOpponent() {
  if (fighter != nullptr) fighter->ResetModelsMirrored();
  kxPlAct_GHHA_Leader::ReleaseOpponent();
}
