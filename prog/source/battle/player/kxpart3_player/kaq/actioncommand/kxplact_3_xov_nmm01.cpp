#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_xov_nmm01.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_XOV_NMM01, "kxPlAct_3_XOV_NMM01", kxPlAct_SpecialMove);

kxPlAct_3_XOV_NMM01::kxPlAct_3_XOV_NMM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
