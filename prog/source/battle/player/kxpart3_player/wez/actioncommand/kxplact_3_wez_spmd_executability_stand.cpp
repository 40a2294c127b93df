#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_spmd_executability_stand.h"

#include <cstdlib>

#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_SPMD_Executability_Stand, "kxPlAct_3_WEZ_SPMD_Executability_Stand",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_WEZ_SPMD_Executability_Stand::kxPlAct_3_WEZ_SPMD_Executability_Stand(kxPlAct_SpecialMove* inner,
                                                                               kxPlayer* owner,
                                                                               kxPlayerActionManager* manager,
                                                                               const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), wez(IsKindOf<kxPlayer_3_WEZ>(owner)) {}

bool kxPlAct_3_WEZ_SPMD_Executability_Stand::ReadParameters(const cmnXmlElement* element) {
  if (const char* text = kxSpmData::FindText(element, "execType")) mode = std::atoi(text);
  return true;
}

bool kxPlAct_3_WEZ_SPMD_Executability_Stand::IsExecutable(int32_t button) {
  if (wez == nullptr) return CallInnerIsExecutable(button);
  if (wez->isSupport != 0) wez->AbilityOn(true);
  const bool on = wez->IsAbilityOn();
  if ((mode == 2 && on) || (mode == 1 && !on)) return false;
  return CallInnerIsExecutable(button);
}
