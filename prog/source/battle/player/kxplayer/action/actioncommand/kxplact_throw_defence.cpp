#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_defence.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Defence, "kxPlAct_Throw_Defence", kxPlAct_Throw_Cancel);

kxPlAct_Throw_Defence::kxPlAct_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Throw_Cancel(owner, manager, name, priority) {
  anmId = kAnmRecovery;
}

bool kxPlAct_Throw_Defence::Ctrl() { return kxPlAct_Throw_Cancel::Ctrl(); }
