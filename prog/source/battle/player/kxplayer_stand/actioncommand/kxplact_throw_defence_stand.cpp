#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_defence_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Defence_Stand, "kxPlAct_Throw_Defence_Stand", kxPlAct_Throw_Cancel_Stand);

kxPlAct_Throw_Defence_Stand::kxPlAct_Throw_Defence_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Throw_Cancel_Stand(owner, manager, name, priority) {
  anmId = kAnmRecovery;
}
