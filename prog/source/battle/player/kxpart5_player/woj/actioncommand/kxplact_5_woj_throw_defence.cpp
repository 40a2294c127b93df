#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_defence.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Throw_Defence, "kxPlAct_5_WOJ_Throw_Defence", kxPlAct_5_WOJ_Throw_Cancel);

kxPlAct_5_WOJ_Throw_Defence::kxPlAct_5_WOJ_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_5_WOJ_Throw_Cancel(owner, manager, name, priority) {
  anmId = 254;
}
