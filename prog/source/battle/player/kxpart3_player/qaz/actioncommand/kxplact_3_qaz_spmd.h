#pragma once
// The decorators of the stand-power fighter QAZ: "Kkkk01" makes the wrapped
// move cost stand power ("csmStandGauge", 20 unless given; "checkOnly" only
// tests it; "enableOnLowPower" needs only some power left) and "subspace"
// puts the fighter in subspace while the wrapped move runs.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_3_QAZ;

class kxPlAct_3_QAZ_SPMD_StandSPM_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_SPMD_StandSPM_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                            const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_3_QAZ* fighter = nullptr;
  float cost = 20.0f;
  int32_t checkOnly = 0;
  int32_t enableOnLowPower = 0;
};

class kxPlAct_3_QAZ_SPMD_IsHitSPM17 : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_SPMD_IsHitSPM17(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_3_QAZ* fighter = nullptr;
  int32_t subspace = 0;
};
