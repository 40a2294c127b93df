#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_spmd_executability_bunshin.h"

#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

// Registered as a plain special move: the decorator walks end at it.
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WAJ_SPMD_Executability_Bunshin, "kxPlAct_3_WAJ_SPMD_Executability_Bunshin",
                      kxPlAct_SpecialMove);

kxPlAct_3_WAJ_SPMD_Executability_Bunshin::kxPlAct_3_WAJ_SPMD_Executability_Bunshin(kxPlAct_SpecialMove* inner,
                                                                                   kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_3_WAJ_SPMD_Executability_Bunshin::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}

bool kxPlAct_3_WAJ_SPMD_Executability_Bunshin::IsExecutable(int32_t button) {
  const auto* waj = IsKindOf<kxPlayer_3_WAJ>(GetOwner());
  const bool on = waj != nullptr && waj->IsBunshinOn();
  if (execType == kOnlyWhileOn && !on) return false;
  if (execType == kOnlyWhileOff && on) return false;
  return CallInnerIsExecutable(button);
}
