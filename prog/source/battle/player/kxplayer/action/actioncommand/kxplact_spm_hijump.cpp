#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HiJump, "kxPlAct_SPM_HiJump", kxPlAct_SpecialMove);

kxPlAct_SPM_HiJump::kxPlAct_SPM_HiJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
