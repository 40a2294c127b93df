#pragma once
// Decorator "2kiz_modeExecutability" of the fighter of id 6: "chkType" is a
// set of states (1 mode 1, 2 mode 2, 4 the wind state); with "execType" 1
// the move needs one of them, with 2 it is barred in them; "chkType" 0
// leaves the wrapped move's own answer.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_2_KIZ;

class kxPlAct_2_KIZ_SPMD_Executability_Mode : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_KIZ_SPMD_Executability_Mode(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_2_KIZ* kiz = nullptr;
  int32_t chkType = 0;
  int32_t execType = 1;
};
