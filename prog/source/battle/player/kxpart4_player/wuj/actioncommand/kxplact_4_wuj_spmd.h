#pragma once
// The decorators of the fighter WUJ. "Aaaa02" allows the wrapped move only
// in the formations of its "mode" mask (1 attack, 2 defence, 3 both);
// "Aaaa01" only with enough idle satellites for the button ("L", "M", "H"
// for light, medium and heavy). The class registry knows both as special
// moves, not as decorators.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_4_WUJ;

class kxPlAct_4_WUJ_SPMD_02 : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WUJ_SPMD_02(kxPlAct_SpecialMove* inner, kxPlayer_4_WUJ* owner, kxPlayerActionManager* manager,
                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_4_WUJ* wuj = nullptr;
  int32_t modeMask = 1;
};

class kxPlAct_4_WUJ_SPMD_01 : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WUJ_SPMD_01(kxPlAct_SpecialMove* inner, kxPlayer_4_WUJ* owner, kxPlayerActionManager* manager,
                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The idle satellites a press of that button needs.
  int32_t RequiredCount(int32_t button) const;

  kxPlayer_4_WUJ* wuj = nullptr;
  int32_t light = 0;
  int32_t medium = 0;
  int32_t heavy = 0;
};
