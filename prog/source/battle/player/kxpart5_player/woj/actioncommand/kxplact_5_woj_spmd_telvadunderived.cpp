#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvadunderived.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SPMD_TelvaDunDerived, "kxPlAct_5_WOJ_SPMD_TelvaDunDerived",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_5_WOJ_SPMD_TelvaDunDerived::kxPlAct_5_WOJ_SPMD_TelvaDunDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                       kxPlayerActionManager* manager, const char* name,
                                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

bool kxPlAct_5_WOJ_SPMD_TelvaDunDerived::IsExecutable(int32_t button) {
  const kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && typeGuard == 0 && !kxPlayer_5_WOJ::IsHeldByString(opponent)) return false;
  return CallInnerIsExecutable(button);
}

void kxPlAct_5_WOJ_SPMD_TelvaDunDerived::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj != nullptr) woj->telvaDunDerivePending = 0;
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_5_WOJ_SPMD_TelvaDunDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "typeGuard", &typeGuard);
  return true;
}
