#pragma once
// Back step dash (id 6): away from the opponent while facing it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

class kxPlAct_BackStepDash : public kxPlAct_StepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReportStep() override;
  void ReportDash() override;
};
