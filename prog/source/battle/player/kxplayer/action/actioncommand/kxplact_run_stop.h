#pragma once
// The stop at the end of a walk (id 4): the fighter stands while it slides
// to a halt.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_Run_Stop : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Run_Stop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
};
