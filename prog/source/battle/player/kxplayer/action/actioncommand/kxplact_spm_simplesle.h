#pragma once
// A start, loop and end special move whose loop lasts while the button is
// held: with "loopCheckTrigger" releasing the button ends the loop at once;
// without it the loop animation plays once.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlAct_SPM_simpleSLE : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_simpleSLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsAirMove() override;
  void OnEnterSt(zokxString state) override;
  int32_t UpdateLp(int32_t argument) override;
  // Whether a computer-controlled fighter keeps looping; a hook of fighter
  // classes.
  virtual bool CpuKeepsLoop() { return false; }

  int32_t loopCheckTrigger = 0;
};
