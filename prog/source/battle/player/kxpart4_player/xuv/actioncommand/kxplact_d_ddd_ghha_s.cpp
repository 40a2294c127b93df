#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_ghha_s.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_GHHA_S, "kxPlAct_D_DDD_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_D_DDD_GHHA_S::kxPlAct_D_DDD_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

void kxPlAct_D_DDD_GHHA_S::OnEnterCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnEnterCutin(state);
  if (fighter != nullptr && fighter->GetModelFlip() != 0) fighter->SetModelsMirrored();
}

void kxPlAct_D_DDD_GHHA_S::OnLeaveCutin(zokxString state) {
  if (fighter != nullptr) fighter->ResetModelsMirrored();
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
}
