#pragma once
// Losing a rush speed compare (id 48).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_RushSpeedCompare_Lose : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_RushSpeedCompare_Lose(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                    int32_t priority);
  bool Ctrl() override;
};
