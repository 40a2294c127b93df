#pragma once
// The side-step while the fighter is turned into a snail (id 7 while status
// condition 52 lasts).

#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

class kxPlAct_SnailsAxisMove : public kxPlAct_AxisMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SnailsAxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};
