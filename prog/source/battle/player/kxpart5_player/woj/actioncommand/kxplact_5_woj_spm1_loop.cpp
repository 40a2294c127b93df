#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spm1_loop.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SPM1_Loop, "kxPlAct_5_WOJ_SPM1_Loop", kxPlAct_SPM_Owner_Stand);

kxPlAct_5_WOJ_SPM1_Loop::kxPlAct_5_WOJ_SPM1_Loop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

bool kxPlAct_5_WOJ_SPM1_Loop::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "endActID", &endActId);
  return kxPlAct_SPM_Owner_Stand::ReadParameters(element);
}

void kxPlAct_5_WOJ_SPM1_Loop::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_Owner_Stand::Begin(previousId, previous);
  if (woj != nullptr) woj->stringHold = 1;
}

void kxPlAct_5_WOJ_SPM1_Loop::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj != nullptr) woj->stringHold = 0;
  kxPlAct_SPM_Owner_Stand::End(nextId, next);
}

bool kxPlAct_5_WOJ_SPM1_Loop::Ctrl() {
  if (kxPlayer_5_WOJ::IsHeldByString(GetEnemy())) return kxPlAct_SPM_Owner_Stand::Ctrl();
  if (owner != nullptr) owner->ChangeAction(endActId, 0);
  return false;
}
