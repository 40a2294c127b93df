#pragma once
// The style fighter's "5voz_executability": "execType" 1 (the default)
// offers the wrapped move only in the style, 2 only outside it; any other
// value puts no condition.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_SPMD_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_5_VOZ* voz = nullptr;
  int32_t execType = 1;
};
