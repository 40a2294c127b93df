#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_mode_executability.h"

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_SPMD_Mode_Executability, "kxPlAct_6_WEK_SPMD_Mode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_6_WEK_SPMD_Mode_Executability::kxPlAct_6_WEK_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), wek(IsKindOf<kxPlayer_6_WEK>(owner)) {}

kxPlAct_6_WEK_SPMD_Mode_Executability::~kxPlAct_6_WEK_SPMD_Mode_Executability() = default;

bool kxPlAct_6_WEK_SPMD_Mode_Executability::IsExecutable(int32_t button) {
  if (wek == nullptr) return false;
  const int32_t mode = wek->standMode;
  // A mode outside the three is not gated.
  if (mode >= kxPlayer_6_WEK::kModeQez && mode <= kxPlayer_6_WEK::kModeJev && (execModeMask & (1 << mode)) == 0)
    return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_6_WEK_SPMD_Mode_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execMode", &execModeMask);
  return true;
}
