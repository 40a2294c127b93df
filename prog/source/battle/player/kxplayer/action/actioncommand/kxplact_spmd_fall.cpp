#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_fall.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Fall, "kxPlAct_SPMD_Fall", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Fall::kxPlAct_SPMD_Fall(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_Fall::FallIfAirborne() {
  if (owner == nullptr || owner->GetGroundState() != kxCharacterBase::kInAir) return false;
  owner->GetActionManager().RequestFallOrFallback();
  if (owner->IsStandInSpecialMove()) owner->EndStandSpecialMove(0);
  return true;
}

void kxPlAct_SPMD_Fall::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (condType == 0 && FallIfAirborne()) return;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_Fall::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "CondType", &condType);
  return true;
}
