#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_defence.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_Throw_Defence, "kxPlAct_7_YEK_Throw_Defence", kxPlAct_7_YEK_Throw_Cancel);

kxPlAct_7_YEK_Throw_Defence::kxPlAct_7_YEK_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_7_YEK_Throw_Cancel(owner, manager, name, priority) {
  anmId = kAnmRecovery;
}
