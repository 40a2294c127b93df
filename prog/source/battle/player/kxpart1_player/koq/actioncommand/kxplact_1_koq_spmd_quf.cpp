#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_quf.h"

#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_KOQ_SPMD_Quf, "kxPlAct_1_KOQ_SPMD_Quf", kxPlAct_SpecialMove_Decorator);

kxPlAct_1_KOQ_SPMD_Quf::kxPlAct_1_KOQ_SPMD_Quf(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_1_KOQ_SPMD_Quf::IsExecutable(int32_t button) {
  const kxPlayer_1_KOQ* koq = IsKindOf<const kxPlayer_1_KOQ>(owner);
  const int32_t style = koq != nullptr ? koq->GetStyleIndex() : 0;
  if (styleRestriction == 1 && style == 1) return false;
  if (styleRestriction == 2 && style == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_1_KOQ_SPMD_Quf::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &styleRestriction);
  return true;
}
