#include "battle/player/kxpart3_player/xaw/actioncommand/kxplact_3_xiq_hha.h"

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_XIQ_HHA, "kxPlAct_3_XIQ_HHA", kxPlAct_SPM_HittingVariableLoop);

kxPlAct_3_XIQ_HHA::kxPlAct_3_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority) {}

void kxPlAct_3_XIQ_HHA::OnEnterEd(zokxString state) {
  SetEndAnimation(loopCount < kFullEndLoops ? kShortEndAnm : kFullEndAnm);
  kxPlAct_SPM_HittingVariableLoop::OnEnterEd(state);
  const auto* stand = IsKindOf<kxCharacter_Stand>(owner);
  if (stand == nullptr) return;
  if (auto* style = IsKindOf<kxPlayer_StandStyle>(stand->GetOwner()))
    style->SetOwnerAnm(endAnimationId, 1.0f, -1, 0, 0, 0, 0);
}
