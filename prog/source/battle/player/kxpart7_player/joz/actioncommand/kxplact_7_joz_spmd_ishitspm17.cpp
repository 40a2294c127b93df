#include "battle/player/kxpart7_player/joz/actioncommand/kxplact_7_joz_spmd_ishitspm17.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_JOZ_SPMD_IsHitSPM17, "kxPlAct_7_JOZ_SPMD_IsHitSPM17", kxPlAct_SpecialMove_Decorator);

kxPlAct_7_JOZ_SPMD_IsHitSPM17::kxPlAct_7_JOZ_SPMD_IsHitSPM17(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_7_JOZ_SPMD_IsHitSPM17::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "isSubspace", &isSubspace);
  return true;
}

void kxPlAct_7_JOZ_SPMD_IsHitSPM17::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->subspace = isSubspace;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_7_JOZ_SPMD_IsHitSPM17::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) owner->subspace = 0;
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}
