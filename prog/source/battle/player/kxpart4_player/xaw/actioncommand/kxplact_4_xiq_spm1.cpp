#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm1.h"

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_XIQ_SPM1, "kxPlAct_4_XIQ_SPM1", kxPlAct_SPM_SLE);

kxPlAct_4_XIQ_SPM1::kxPlAct_4_XIQ_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority) {}

void kxPlAct_4_XIQ_SPM1::OnEnterEd(zokxString state) {
  kxPlAct_SPM_SLE::OnEnterEd(state);
  const auto* stand = IsKindOf<kxCharacter_Stand>(owner);
  if (stand == nullptr || endAnimationId == 0) return;
  if (auto* style = IsKindOf<kxPlayer_StandStyle>(stand->GetOwner()))
    style->SetOwnerAnm(endAnimationId, 1.0f, -1, 0, 0, 0, 0);
}
