#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_battleend.h"

#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"

kxPlAct_2_XEQ_BattleEnd::kxPlAct_2_XEQ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority) {}

void kxPlAct_2_XEQ_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_2_XEQ* xeq = IsKindOf<kxPlayer_2_XEQ>(owner)) xeq->StopFlying(false);
  kxPlAct_BattleEnd::Begin(previousId, previous);
}
