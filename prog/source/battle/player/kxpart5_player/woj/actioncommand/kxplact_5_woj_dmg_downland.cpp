#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_dmg_downland.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Dmg_DownLand, "kxPlAct_5_WOJ_Dmg_DownLand", kxPlAct_Dmg_DownLand_Stand);

kxPlAct_5_WOJ_Dmg_DownLand::kxPlAct_5_WOJ_Dmg_DownLand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_DownLand_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Dmg_DownLand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Dmg_DownLand::Begin(previousId, previous);
  else
    kxPlAct_Dmg_DownLand_Stand::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_Dmg_DownLand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Dmg_DownLand::End(nextId, next);
  else
    kxPlAct_Dmg_DownLand_Stand::End(nextId, next);
}

bool kxPlAct_5_WOJ_Dmg_DownLand::Ctrl() {
  if (woj == nullptr || woj->GetPartnerMode() == 1) return kxPlAct_Dmg_DownLand::Ctrl();
  return kxPlAct_Dmg_DownLand_Stand::Ctrl();
}
