#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_STYLE, "kxPlAct_3_JUQ_STYLE", kxPlAct_SpecialMove);

kxPlAct_3_JUQ_STYLE::kxPlAct_3_JUQ_STYLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_3_JUQ_STYLE::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (auto* juq = IsKindOf<kxPlayer_3_JUQ>(owner)) juq->powerUp = 1;
  kxPlAct_SpecialMove::Begin(previousId, previous);
}
