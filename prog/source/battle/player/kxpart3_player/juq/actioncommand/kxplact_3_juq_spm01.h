#pragma once
// The JUQ shot steered by the button (kind "3juq_spm01"): its end also
// ends the power-up.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlAct_3_JUQ_SPM01 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
