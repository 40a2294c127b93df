#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_koj_hha.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KOJ_HHA, "kxPlAct_3_KOJ_HHA", kxPlAct_SpecialMove);

kxPlAct_3_KOJ_HHA::kxPlAct_3_KOJ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
