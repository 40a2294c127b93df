#pragma once
// Decorator "Aaaa02" of the fighter of id 99: gates the wrapped move by the
// weapon mode. "execType" 1: machine-gun mode only, 2: UV mode only, any
// other value (3 by default): both.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_A_AAA;

class kxPlAct_A_AAA_SPMD_ModeExecutability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_A_AAA_SPMD_ModeExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                       const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_A_AAA* quj = nullptr;
  int32_t execType = 3;
};
