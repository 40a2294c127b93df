#pragma once
// The fighter's form switch of its moves ("7yek_modeExecutability"):
// "execMode" bit 1 lets the move run in the normal form, bit 2 in the VIQ
// form.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_YEK;

class kxPlAct_7_YEK_SPMD_Mode_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_7_YEK* rider = nullptr;
  int32_t execMode = 0;
};
