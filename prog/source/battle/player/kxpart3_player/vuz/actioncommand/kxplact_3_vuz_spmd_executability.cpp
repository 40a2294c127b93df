#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_executability.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMD_Executability, "kxPlAct_3_VUZ_SPMD_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_VUZ_SPMD_Executability::kxPlAct_3_VUZ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_SPMD_Executability::IsExecutable(int32_t button) {
  const bool flying = vuz != nullptr && vuz->flying != 0;
  if (execType == 1 && !flying) return false;
  if (execType == 2 && flying) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_3_VUZ_SPMD_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
