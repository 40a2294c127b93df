#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_supportleave.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_SupportLeave, "kxPlAct_3_WEZ_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_3_WEZ_SupportLeave::kxPlAct_3_WEZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {}
