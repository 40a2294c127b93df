#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_frontstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_ZIJ_FrontStepDash, "kxPlAct_6_ZIJ_FrontStepDash", kxPlAct_FrontStepDash);

kxPlAct_6_ZIJ_FrontStepDash::kxPlAct_6_ZIJ_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_FrontStepDash(owner, manager, name, priority) {}

kxPlAct_6_ZIJ_FrontStepDash::~kxPlAct_6_ZIJ_FrontStepDash() = default;
