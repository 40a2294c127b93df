#pragma once
// Decorator "5yuxFinishSpm" of the fighter of id 33: the finishing move of a
// chain of special moves. It may start once per chain; once it has begun
// neither it nor the loop move starts again until an action that is no
// special move opens a new chain.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_YUX;

class kxPlAct_5_YUX_SPMD_FinishSPM : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_YUX_SPMD_FinishSPM(kxPlAct_SpecialMove* inner, kxPlayer_5_YUX* fighter, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;

  kxPlayer_5_YUX* yux = nullptr;
};
