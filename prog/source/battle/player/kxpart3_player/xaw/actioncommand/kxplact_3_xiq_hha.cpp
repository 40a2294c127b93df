#include "battle/player/kxpart3_player/xaw/actioncommand/kxplact_3_xiq_hha.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_XIQ_HHA, "kxPlAct_3_XIQ_HHA", kxPlAct_SPM_HittingVariableLoop);

kxPlAct_3_XIQ_HHA::kxPlAct_3_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority) {}
