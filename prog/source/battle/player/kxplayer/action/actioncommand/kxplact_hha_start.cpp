#include "battle/player/kxplayer/action/actioncommand/kxplact_hha_start.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_HHA_Start, "kxPlAct_HHA_Start", kxPlAct_Attack);

kxPlAct_HHA_Start::kxPlAct_HHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}
