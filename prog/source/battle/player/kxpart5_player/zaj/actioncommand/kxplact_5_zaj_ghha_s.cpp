#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_ghha_s.h"

#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "system/stage/kxstageobjectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZAJ_GHHA_S, "kxPlAct_5_ZAJ_GHHA_S", kxPlAct_GHHA_S_Stand);

kxPlAct_5_ZAJ_GHHA_S::kxPlAct_5_ZAJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority), zaj(IsKindOf<kxPlayer_5_ZAJ>(owner)) {}

void kxPlAct_5_ZAJ_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_S_Stand::OnLeaveCutin(state);
  if (zaj != nullptr && zaj->IsTimeSkipActive())
    if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Hide(1);
}
