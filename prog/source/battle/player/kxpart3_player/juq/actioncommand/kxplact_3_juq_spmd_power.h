#pragma once
// Decorator "3juq_power" of the JUQ fighter: the power-up ends with the
// wrapped move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_JUQ_SPMD_Power : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_JUQ_SPMD_Power(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;
};
