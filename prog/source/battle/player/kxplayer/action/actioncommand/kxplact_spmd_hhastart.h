#pragma once
// Decorator: the battle direction that opens a heart-heat attack.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"

class kxPlAct_SPMD_HHAStart : public kxPlAct_SPMD_Direction {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
};
