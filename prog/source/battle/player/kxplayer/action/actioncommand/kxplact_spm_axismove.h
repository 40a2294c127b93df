#pragma once
// A special move that moves the fighter along the duel axis.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_AxisMove : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
