#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_simpleSLE, "kxPlAct_SPM_simpleSLE", kxPlAct_SPM_SLE);

kxPlAct_SPM_simpleSLE::kxPlAct_SPM_simpleSLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority) {}
