#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_nut.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Nut, "kxPlAct_5_WOJ_Nut", kxPlAct_Nut_TeamStyle);

kxPlAct_5_WOJ_Nut::kxPlAct_5_WOJ_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Nut_TeamStyle(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Nut::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Nut::End(nextId, next);
  else
    kxPlAct_Nut_Stand::End(nextId, next);
}

void kxPlAct_5_WOJ_Nut::OnEnterNut(zokxString previousState) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Nut::OnEnterNut(previousState);
  else
    kxPlAct_Nut_Stand::OnEnterNut(previousState);
}

int32_t kxPlAct_5_WOJ_Nut::UpdateNut(int32_t argument) {
  // The request to let the partner go is cleared with or without a partner.
  if (woj != nullptr) woj->ConsumePartnerReleaseRequest();
  if (woj == nullptr || woj->GetPartnerMode() == 1) return kxPlAct_Nut::UpdateNut(argument);
  return kxPlAct_Nut_Stand::UpdateNut(argument);
}
