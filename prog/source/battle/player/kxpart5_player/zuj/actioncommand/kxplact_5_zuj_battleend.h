#pragma once
// The battle end (147) and the battle win (145) of the fighter of id 20:
// a Zovidad still running ends first, and with it the gauge's timed mode.
// Both answer their bases' type information.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_BattleEnd : public kxPlAct_BattleEnd {
 public:
  kxPlAct_5_ZUJ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_5_ZUJ* zuj;
};

class kxPlAct_5_ZUJ_BattleWin : public kxPlAct_BattleWin {
 public:
  kxPlAct_5_ZUJ_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_5_ZUJ* zuj;
};
