#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_nmm3.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_NMM3, "kxPlAct_3_WEZ_NMM3", kxPlAct_SpecialMove);

kxPlAct_3_WEZ_NMM3::kxPlAct_3_WEZ_NMM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
