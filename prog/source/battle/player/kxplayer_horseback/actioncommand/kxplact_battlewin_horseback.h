#pragma once
// The rider's BattleWin (id 145): the horse is put away first, and the fighter
// plays it on foot. The class answers its parent's registry node.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_BattleWin_Horseback : public kxPlAct_BattleWin {
 public:
  kxPlAct_BattleWin_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
};
