#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battlewin_horseback.h"

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

kxPlAct_BattleWin_Horseback::kxPlAct_BattleWin_Horseback(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_BattleWin(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

void kxPlAct_BattleWin_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (rider != nullptr && rider->IsRiding() != 0) rider->PutAwayHorse();
  kxPlAct_BattleWin::Begin(previousId, previous);
}
