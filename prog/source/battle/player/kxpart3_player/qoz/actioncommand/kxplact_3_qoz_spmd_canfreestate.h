#pragma once
// Decorator "3qoz_canFreeStateDeco" of the fighter of id 16: the wrapped
// move starts only in the fighter's free state, which its start spends, so
// the move runs once per landing.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_3_QOZ;

class kxPlAct_3_QOZ_SPMD_CanFreeState : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_QOZ_SPMD_CanFreeState(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The wrapped move's answer; a plain yes becomes the free state.
  bool IsExecutable(int32_t button) override;

  kxPlayer_3_QOZ* fighter = nullptr;
};
