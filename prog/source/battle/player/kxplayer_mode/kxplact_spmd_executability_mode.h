#pragma once
// Decorator "modeExecutability": the wrapped special move may start only in
// a mode ("execType" 1, the default) or only outside one ("execType" 2);
// any other type sets no condition.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_ModeStyle;

class kxPlAct_SPMD_Executability_Mode : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Executability_Mode(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_ModeStyle* player = nullptr;
  int32_t execType = 1;
};
