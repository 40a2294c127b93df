#pragma once
// The fighter's BattleWin (id 145): out of the VIQ form first, as its
// BattleEnd. The class answers its parent's registry node.

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battlewin_horseback.h"

class kxPlAct_7_YEK_BattleWin : public kxPlAct_BattleWin_Horseback {
 public:
  using kxPlAct_BattleWin_Horseback::kxPlAct_BattleWin_Horseback;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
