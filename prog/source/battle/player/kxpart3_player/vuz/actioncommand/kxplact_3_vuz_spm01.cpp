#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPM01, "kxPlAct_3_VUZ_SPM01", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_SPM01::kxPlAct_3_VUZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
