#pragma once
// Front step dash (id 5).

#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

class kxPlAct_FrontStepDash : public kxPlAct_StepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReportStep() override;
  void ReportDash() override;
};
