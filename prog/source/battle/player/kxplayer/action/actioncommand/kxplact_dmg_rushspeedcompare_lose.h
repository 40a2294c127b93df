#pragma once
// Losing a rush speed compare (id 48): the guard-crash animation with a
// delayed 10-frame duel freeze, then neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_RushSpeedCompare_Lose : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_RushSpeedCompare_Lose(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                    int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
};
