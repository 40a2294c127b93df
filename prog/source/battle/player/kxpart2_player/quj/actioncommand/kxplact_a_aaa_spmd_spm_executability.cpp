#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_spm_executability.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_SPMD_SPM_Executability, "kxPlAct_A_AAA_SPMD_SPM_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_A_AAA_SPMD_SPM_Executability::kxPlAct_A_AAA_SPMD_SPM_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                           kxPlayerActionManager* manager,
                                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), quj(IsKindOf<kxPlayer_A_AAA>(owner)) {}

bool kxPlAct_A_AAA_SPMD_SPM_Executability::IsExecutable(int32_t button) {
  if (quj != nullptr && !quj->IsSupportFighter() && quj->GetUvGauge() < csmStandGauge) return false;
  return CallInnerIsExecutable(button);
}

void kxPlAct_A_AAA_SPMD_SPM_Executability::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (checkOnly == 0 && quj != nullptr && !quj->IsSupportFighter()) quj->AddUvGauge(-csmStandGauge);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_A_AAA_SPMD_SPM_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadFloat(element, "csmStandGauge", &csmStandGauge);
  kxSpmData::ReadBool(element, "checkOnly", &checkOnly);
  return true;
}
