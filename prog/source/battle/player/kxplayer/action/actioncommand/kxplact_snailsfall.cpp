#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsfall.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsFall, "kxPlAct_SnailsFall", kxPlAct_Fall);

kxPlAct_SnailsFall::kxPlAct_SnailsFall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Fall(owner, manager, name, priority) {}
