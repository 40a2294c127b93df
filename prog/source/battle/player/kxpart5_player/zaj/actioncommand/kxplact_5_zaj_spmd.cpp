#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_spmd.h"

#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZAJ_SPMD_HHA, "kxPlAct_5_ZAJ_SPMD_HHA", kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability, "kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_5_ZAJ_SPMD_HHA::kxPlAct_5_ZAJ_SPMD_HHA(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), zaj(IsKindOf<kxPlayer_5_ZAJ>(owner)) {}

bool kxPlAct_5_ZAJ_SPMD_HHA::IsExecutable(int32_t button) {
  if (zaj != nullptr && zaj->m_hhaActive != 0) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}

kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability::kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability(kxPlAct_SpecialMove* inner,
                                                                                   kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), zaj(IsKindOf<kxPlayer_5_ZAJ>(owner)) {}

bool kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability::IsExecutable(int32_t button) {
  if (zaj != nullptr && zaj->IsAgainstZovidad()) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}
