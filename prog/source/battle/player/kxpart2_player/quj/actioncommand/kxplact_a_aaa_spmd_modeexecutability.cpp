#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_modeexecutability.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_SPMD_ModeExecutability, "kxPlAct_A_AAA_SPMD_ModeExecutability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_A_AAA_SPMD_ModeExecutability::kxPlAct_A_AAA_SPMD_ModeExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                           kxPlayerActionManager* manager,
                                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), quj(IsKindOf<kxPlayer_A_AAA>(owner)) {}

bool kxPlAct_A_AAA_SPMD_ModeExecutability::IsExecutable(int32_t button) {
  const int32_t mode = quj != nullptr ? quj->weaponMode : 0;
  if (execType == 1 && mode != 0) return false;
  if (execType == 2 && mode == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_A_AAA_SPMD_ModeExecutability::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
