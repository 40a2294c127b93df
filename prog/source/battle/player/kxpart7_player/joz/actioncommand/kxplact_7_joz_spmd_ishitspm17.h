#pragma once
// The "subspace" decorator of fighter JOZ: while the wrapped move runs the
// fighter is in subspace as the move's "isSubspace" says.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_7_JOZ_SPMD_IsHitSPM17 : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_JOZ_SPMD_IsHitSPM17(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  int32_t isSubspace = 0;
};
