#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_land.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_land_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Land, "kxPlAct_5_WOJ_Land", kxPlAct_Land_TeamStyle);

kxPlAct_5_WOJ_Land::kxPlAct_5_WOJ_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Land_TeamStyle(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Land::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Land_TeamStyle::Begin(previousId, previous);
  else
    kxPlAct_Land_Stand::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_Land::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Land::End(nextId, next);
  else
    kxPlAct_Land_Stand::End(nextId, next);
}
