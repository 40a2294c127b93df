#pragma once
// Decorator "3vuz_modeExecutability": "execType" 1 lets the move start
// only in flight, 2 only on foot, any other (3 by default) always.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_SPMD_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_3_VUZ* vuz = nullptr;
  int32_t execType = 3;
};
