#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsNut, "kxPlAct_SnailsNut", kxPlAct_Nut);

kxPlAct_SnailsNut::kxPlAct_SnailsNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority) {}
