#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_None, "kxPlAct_None", kxPlayerActionCommand);

kxPlAct_None::kxPlAct_None(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_None::Ctrl() { return true; }

void kxPlAct_None::End(int32_t, kxPlayerActionCommand*) {}
