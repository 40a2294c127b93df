#pragma once
// Lying dead: starts from any animation.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_down.h"

class kxPlAct_T_TTT_Dmg_Dead_Down : public kxPlAct_Dmg_Dead_Down {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Dmg_Dead_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
