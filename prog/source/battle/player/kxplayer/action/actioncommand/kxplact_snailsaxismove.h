#pragma once
// Walking along the duel axis while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

class kxPlAct_SnailsAxisMove : public kxPlAct_AxisMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SnailsAxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
