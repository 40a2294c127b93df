#pragma once
// Base of the two step dashes.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_StepDash : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_StepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
