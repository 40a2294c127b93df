#pragma once
// Decorator "2xeq_executability": gates the wrapped move by the fighter's
// form and mode. In ultimate mode only "execType" 4 moves start; outside it
// type 4 never does, type 2 only in mode 1, type 3 only in mode 2, and any
// other type (1 by default) always.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_2_XEQ;

class kxPlAct_2_XEQ_SPMD_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_XEQ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_2_XEQ* xeq = nullptr;
  int32_t execType = 1;
};
