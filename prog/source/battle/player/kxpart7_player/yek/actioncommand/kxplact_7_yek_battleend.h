#pragma once
// The fighter's BattleEnd (id 147): out of the VIQ form first (its facing
// kept, the timed drain ended), then the rider's own. The class answers its
// parent's registry node.

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battleend_horseback.h"

class kxPlAct_7_YEK_BattleEnd : public kxPlAct_BattleEnd_Horseback {
 public:
  using kxPlAct_BattleEnd_Horseback::kxPlAct_BattleEnd_Horseback;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
