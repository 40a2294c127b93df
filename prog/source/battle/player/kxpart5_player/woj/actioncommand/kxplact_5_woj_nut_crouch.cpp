#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_nut_crouch.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Nut_Crouch, "kxPlAct_5_WOJ_Nut_Crouch", kxPlAct_Nut_Crouch_Stand);

kxPlAct_5_WOJ_Nut_Crouch::kxPlAct_5_WOJ_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Nut_Crouch_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Nut_Crouch::OnEnterNut(zokxString previousState) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Nut_Crouch::OnEnterNut(previousState);
  else
    kxPlAct_Nut_Crouch_Stand::OnEnterNut(previousState);
}

int32_t kxPlAct_5_WOJ_Nut_Crouch::UpdateNut(int32_t argument) {
  if (woj == nullptr || woj->GetPartnerMode() == 1) return kxPlAct_Nut_Crouch::UpdateNut(argument);
  return kxPlAct_Nut_Crouch_Stand::UpdateNut(argument);
}
