#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM01, "kxPlAct_3_JUQ_SPM01", kxPlAct_SPM_simpleSLE);

kxPlAct_3_JUQ_SPM01::kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority) {}
