#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"

#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_SPMD_StandSPM_Executability, "kxPlAct_3_QAZ_SPMD_StandSPM_Executability",
                      kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QAZ_SPMD_IsHitSPM17, "kxPlAct_3_QAZ_SPMD_IsHitSPM17", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_QAZ_SPMD_StandSPM_Executability::kxPlAct_3_QAZ_SPMD_StandSPM_Executability(kxPlAct_SpecialMove* inner,
                                                                                     kxPlayer* owner,
                                                                                     kxPlayerActionManager* manager,
                                                                                     const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_3_QAZ>(owner)) {}

bool kxPlAct_3_QAZ_SPMD_StandSPM_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadFloat(element, "csmStandGauge", &cost);
  kxSpmData::ReadBool(element, "checkOnly", &checkOnly);
  kxSpmData::ReadBool(element, "enableOnLowPower", &enableOnLowPower);
  return true;
}

bool kxPlAct_3_QAZ_SPMD_StandSPM_Executability::IsExecutable(int32_t button) {
  if (fighter != nullptr) {
    const float power = fighter->GetStandPower();
    const bool enough = enableOnLowPower != 0 ? power > 0.0f : power >= cost;
    if (!enough) return false;
  }
  return CallInnerIsExecutable(button);
}

void kxPlAct_3_QAZ_SPMD_StandSPM_Executability::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (fighter != nullptr && checkOnly == 0 && !fighter->IsSupportFighter()) fighter->AddStandPower(-cost);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

kxPlAct_3_QAZ_SPMD_IsHitSPM17::kxPlAct_3_QAZ_SPMD_IsHitSPM17(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_3_QAZ>(owner)) {}

bool kxPlAct_3_QAZ_SPMD_IsHitSPM17::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "isSubspace", &subspace);
  return true;
}

void kxPlAct_3_QAZ_SPMD_IsHitSPM17::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (fighter != nullptr) fighter->subspace = subspace;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_3_QAZ_SPMD_IsHitSPM17::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (fighter != nullptr) fighter->subspace = 0;
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}
