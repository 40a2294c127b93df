#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style, "kxPlAct_Style", kxPlayerActionCommand);

kxPlAct_Style::kxPlAct_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}
