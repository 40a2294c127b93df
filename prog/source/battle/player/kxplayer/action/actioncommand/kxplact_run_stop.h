#pragma once
// The stop at the end of a run (id 4).

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_Run_Stop : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Run_Stop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
