#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battleend_horseback.h"

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

kxPlAct_BattleEnd_Horseback::kxPlAct_BattleEnd_Horseback(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_BattleEnd(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

void kxPlAct_BattleEnd_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (rider != nullptr && rider->IsRiding() != 0) rider->PutAwayHorse();
  kxPlAct_BattleEnd::Begin(previousId, previous);
}
