#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_STYLE, "kxPlAct_3_JUQ_STYLE", kxPlAct_SpecialMove);

kxPlAct_3_JUQ_STYLE::kxPlAct_3_JUQ_STYLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
