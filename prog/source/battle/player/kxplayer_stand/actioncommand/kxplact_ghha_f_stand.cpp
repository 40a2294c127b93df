#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_Stand, "kxPlAct_GHHA_F_Stand", kxPlAct_GHHA_Follower);

kxPlAct_GHHA_F_Stand::kxPlAct_GHHA_F_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Follower(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_GHHA_F_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Follower::Begin(previousId, previous);
  if (style != nullptr && style->IsStandOut()) style->StandOff();
}
