#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SpecialMove_Horseback, "kxPlAct_SpecialMove_Horseback", kxPlAct_SpecialMove);

kxPlAct_SpecialMove_Horseback::kxPlAct_SpecialMove_Horseback(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), horsebackOwner(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}
