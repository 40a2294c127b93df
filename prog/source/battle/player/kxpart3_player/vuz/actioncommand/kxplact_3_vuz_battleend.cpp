#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_battleend.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

kxPlAct_3_VUZ_BattleEnd::kxPlAct_3_VUZ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_BattleEnd::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_3_VUZ* vuz = IsKindOf<kxPlayer_3_VUZ>(owner)) vuz->FlyingEnd(false);
  kxPlAct_BattleEnd::Begin(previousId, previous);
}
