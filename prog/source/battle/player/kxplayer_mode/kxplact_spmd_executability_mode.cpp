#include "battle/player/kxplayer_mode/kxplact_spmd_executability_mode.h"

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Executability_Mode, "kxPlAct_SPMD_Executability_Mode",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Executability_Mode::kxPlAct_SPMD_Executability_Mode(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority),
      player(IsKindOf<kxPlayer_ModeStyle>(owner)) {}

bool kxPlAct_SPMD_Executability_Mode::IsExecutable(int32_t button) {
  const int32_t mode = player != nullptr ? player->GetModeState() : 0;
  if (execType == 1 && mode == 0) return false;
  if (execType == 2 && mode > 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_Executability_Mode::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
