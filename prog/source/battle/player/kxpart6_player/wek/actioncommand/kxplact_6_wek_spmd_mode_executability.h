#pragma once
// Decorator "6wek_modeExecutability" of fighter 6_WEK: "execMode" is a mask
// of the Stand modes the wrapped move runs in (1 QEZ, 2 WUK, 4 JEV; 5 QEZ
// and JEV, 0 none).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_6_WEK;

class kxPlAct_6_WEK_SPMD_Mode_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_WEK_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  ~kxPlAct_6_WEK_SPMD_Mode_Executability() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_6_WEK* wek = nullptr;
  int32_t execModeMask = 0;
};
