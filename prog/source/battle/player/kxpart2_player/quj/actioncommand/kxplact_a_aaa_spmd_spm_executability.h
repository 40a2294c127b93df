#pragma once
// Decorator "Aaaa01" of the fighter of id 99: the wrapped move needs
// "csmStandGauge" of the UV gauge (20 by default) and spends it when it
// begins, unless "checkOnly" is "true"; a support-character instance
// neither needs nor spends it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_A_AAA;

class kxPlAct_A_AAA_SPMD_SPM_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_A_AAA_SPMD_SPM_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                       const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_A_AAA* quj = nullptr;
  float csmStandGauge = 20.0f;
  int32_t checkOnly = 0;
};
