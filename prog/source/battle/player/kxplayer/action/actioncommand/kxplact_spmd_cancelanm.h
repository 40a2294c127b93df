#pragma once
// Decorator "cancelAnm": once per run, on the first frame the cancel
// window 4096 is open, the owner starts "cancelAnmID".

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_CancelAnm : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_CancelAnm(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t cancelAnmID = 0;
  int32_t played = 0;
};
