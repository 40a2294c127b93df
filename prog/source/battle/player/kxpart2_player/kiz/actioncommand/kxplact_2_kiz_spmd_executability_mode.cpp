#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_executability_mode.h"

#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_KIZ_SPMD_Executability_Mode, "kxPlAct_2_KIZ_SPMD_Executability_Mode",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_2_KIZ_SPMD_Executability_Mode::kxPlAct_2_KIZ_SPMD_Executability_Mode(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), kiz(IsKindOf<kxPlayer_2_KIZ>(owner)) {}

bool kxPlAct_2_KIZ_SPMD_Executability_Mode::IsExecutable(int32_t button) {
  if (chkType == 0 || kiz == nullptr) return CallInnerIsExecutable(button);
  const int32_t mode = kiz->GetModeState();
  const bool state = ((chkType & 1) != 0 && mode == 1) || ((chkType & 2) != 0 && mode == 2) ||
                     ((chkType & 4) != 0 && kiz->IsWindFeelActive());
  if ((execType == 1 && !state) || (execType == 2 && state)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_2_KIZ_SPMD_Executability_Mode::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  kxSpmData::ReadInt(element, "chkType", &chkType);
  return true;
}
