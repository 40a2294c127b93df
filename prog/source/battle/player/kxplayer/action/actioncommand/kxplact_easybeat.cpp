#include "battle/player/kxplayer/action/actioncommand/kxplact_easybeat.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_EasyBeat, "kxPlAct_EasyBeat", kxPlayerActionCommand);

kxPlAct_EasyBeat::kxPlAct_EasyBeat(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}
