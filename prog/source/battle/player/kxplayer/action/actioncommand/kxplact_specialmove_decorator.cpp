#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SpecialMove_Decorator, "kxPlAct_SpecialMove_Decorator", kxPlAct_SpecialMove);

kxPlAct_SpecialMove_Decorator::kxPlAct_SpecialMove_Decorator(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
