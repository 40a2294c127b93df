#pragma once
// Decorator "Jjjj03" of the WEZ fighter: the wrapped move only while its
// ability is on ("execType" 1, the default), only while it is off (2), or
// as the inner move decides (any other). A support character switches the
// ability on first.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_3_WEZ;

class kxPlAct_3_WEZ_SPMD_Executability_Stand : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_SPMD_Executability_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                         const char* name, int32_t priority);

  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;

  kxPlayer_3_WEZ* wez;
  int32_t mode = 1;
};
