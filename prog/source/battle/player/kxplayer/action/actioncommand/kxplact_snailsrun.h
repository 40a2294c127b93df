#pragma once
// Running while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_SnailsRun : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SnailsRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
