#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm1_loop.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZEV_SPM1_Loop, "kxPlAct_5_ZEV_SPM1_Loop", kxPlAct_SpecialMove);

kxPlAct_5_ZEV_SPM1_Loop::kxPlAct_5_ZEV_SPM1_Loop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), zev(IsKindOf<kxPlayer_5_ZEV>(owner)) {}

bool kxPlAct_5_ZEV_SPM1_Loop::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "endActID", &endActId);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_5_ZEV_SPM1_Loop::IsExecutable(int32_t button) {
  if (zev == nullptr || zev->hookOnEnemy == 0) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_5_ZEV_SPM1_Loop::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (zev == nullptr) return;
  zev->motionFollow = 0;
  zev->ChangeStandState("SpecialMove");
}

bool kxPlAct_5_ZEV_SPM1_Loop::Ctrl() {
  if (kxPlayer_5_WOJ::IsHeldByString(GetEnemy())) return kxPlAct_SpecialMove::Ctrl();
  if (owner != nullptr) owner->ChangeAction(endActId, 0);
  return false;
}
