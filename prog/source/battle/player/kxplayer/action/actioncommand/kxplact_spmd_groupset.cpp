#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_groupset.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_GroupSet, "kxPlAct_SPMD_GroupSet", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_GroupSet::kxPlAct_SPMD_GroupSet(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_GroupSet::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->SetEventGroupWord(eventGroupBit);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_SPMD_GroupSet::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) owner->SetEventGroupWord(0);
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_SPMD_GroupSet::ReadParameters(const cmnXmlElement* element) {
  int32_t group = 0;
  kxSpmData::ReadInt(element, "eventGroupID", &group);
  eventGroupBit = group >= 1 && group <= 5 ? 256u << (group - 1) : 0u;
  return true;
}
