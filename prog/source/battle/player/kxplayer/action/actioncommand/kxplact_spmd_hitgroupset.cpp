#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitgroupset.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HitGroupSet, "kxPlAct_SPMD_HitGroupSet", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_HitGroupSet::kxPlAct_SPMD_HitGroupSet(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

uint32_t kxPlAct_SPMD_HitGroupSet::GetGroupBit() const {
  return eventGroupID >= 1 && eventGroupID <= 5 ? 256u << (eventGroupID - 1) : 0u;
}

void kxPlAct_SPMD_HitGroupSet::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->ClearEventGroupBits(GetGroupBit());
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_HitGroupSet::OnMotionEvent(int32_t kind, int32_t parameter) {
  // 0 the attack hit; 1 it was guarded, 4 it was caught.
  if (owner != nullptr && (kind == 0 || (onGuardEnable != 0 && (kind == 1 || kind == 4))))
    owner->SetEventGroupBits(GetGroupBit());
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_SPMD_HitGroupSet::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "eventGroupID", &eventGroupID);
  kxSpmData::ReadBool(element, "onGuardEnable", &onGuardEnable);
  return true;
}
