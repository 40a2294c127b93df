#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_executability.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_SPMD_Executability, "kxPlAct_5_VOZ_SPMD_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_5_VOZ_SPMD_Executability::kxPlAct_5_VOZ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

bool kxPlAct_5_VOZ_SPMD_Executability::IsExecutable(int32_t button) {
  const bool style = voz != nullptr && voz->IsStyleOn();
  if (execType == 1 && !style) return false;
  if (execType == 2 && style) return false;
  return kxPlAct_SpecialMove_Decorator::IsExecutable(button);
}

bool kxPlAct_5_VOZ_SPMD_Executability::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "execType", &execType);
  return read;
}
