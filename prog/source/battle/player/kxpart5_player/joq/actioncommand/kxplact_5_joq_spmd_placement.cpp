#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_placement.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_SPMD_Placement, "kxPlAct_5_JOQ_SPMD_Placement", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_JOQ_SPMD_Placement::kxPlAct_5_JOQ_SPMD_Placement(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_SPMD_Placement::~kxPlAct_5_JOQ_SPMD_Placement() = default;

bool kxPlAct_5_JOQ_SPMD_Placement::IsExecutable(int32_t button) {
  if (joq == nullptr || !joq->HasIdleYovs(1)) return false;
  if (execPlacemented != 0 && !joq->IsAnyYovPlaced()) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_JOQ_SPMD_Placement::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "execPlacemented", &execPlacemented);
  return true;
}
