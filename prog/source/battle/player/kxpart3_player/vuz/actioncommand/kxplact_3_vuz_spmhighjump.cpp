#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmhighjump.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMHighJump, "kxPlAct_3_VUZ_SPMHighJump", kxPlAct_SPM_HiJump);

kxPlAct_3_VUZ_SPMHighJump::kxPlAct_3_VUZ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SPM_HiJump(owner, manager, name, priority) {}
