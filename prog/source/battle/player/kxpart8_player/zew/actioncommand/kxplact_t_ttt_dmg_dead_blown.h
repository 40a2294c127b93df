#pragma once
// Knocked out into the air, with a random knock-out voice.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"

class kxPlAct_T_TTT_Dmg_Dead_Blown : public kxPlAct_Dmg_Dead_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
