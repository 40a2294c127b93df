#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_mode_executability.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_SPMD_Mode_Executability, "kxPlAct_7_YEK_SPMD_Mode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_7_YEK_SPMD_Mode_Executability::kxPlAct_7_YEK_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), rider(IsKindOf<kxPlayer_7_YEK>(owner)) {}

bool kxPlAct_7_YEK_SPMD_Mode_Executability::IsExecutable(int32_t button) {
  const int32_t mode = rider != nullptr ? rider->GetModeWord() : 0;
  if (mode == 0 && (execMode & 1) == 0) return false;
  if (mode == 1 && (execMode & 2) == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_7_YEK_SPMD_Mode_Executability::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "execMode", &execMode);
  return read;
}
