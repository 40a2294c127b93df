#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_defence_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Throw_Defence_Stand, "kxPlAct_7_YEK02_Throw_Defence_Stand",
                      kxPlAct_7_YEK02_Throw_Cancel_Stand);

kxPlAct_7_YEK02_Throw_Defence_Stand::kxPlAct_7_YEK02_Throw_Defence_Stand(kxPlayer* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlAct_7_YEK02_Throw_Cancel_Stand(owner, manager, name, priority) {
  anmId = kAnmRecovery;
}
