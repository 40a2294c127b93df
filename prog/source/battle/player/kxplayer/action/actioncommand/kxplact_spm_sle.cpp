#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_SLE, "kxPlAct_SPM_SLE", kxPlAct_SpecialMove);

kxPlAct_SPM_SLE::kxPlAct_SPM_SLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
