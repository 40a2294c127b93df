#pragma once
// Decorator "3kuj_guardDerivedDeco": when the fighter guards an attack
// during the wrapped move (motion event 13) the move turns into its
// follow-up "guardDrvID" with the move's button.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_KUJ_SPMD_GuardDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KUJ_SPMD_GuardDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsExecutable(int32_t button) override { return CallInnerIsExecutable(button); }
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t guardDerivedId = 0;
};
